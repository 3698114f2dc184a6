// The store's whole key layout, each key written as its text reads on a device:
// every operation writes exactly its key (and nothing else) in its form, and
// reads that key back, with its default while the key is absent.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "game/Persistence/CorTexto.h"
#include "game/Persistence/SaveController.h"
#include "support/Telefone.h"

namespace {

using engine::Color;
using game::SaveController;
using garagem_test::Telefone;
using S = SaveController;

// How a value is held in the store. The four forms share three kinds of entry: a boolean is an
// integer entry limited to 1 and 0, and a colour is an encoded text entry.
enum class Forma { Inteiro, Real, Booleano, Cor };
using Valor = std::variant<int, float, bool, Color>;

struct Chave {
    // The complete key, with the car, skin, character or trailer numbers already in it. It is
    // compared literally and never assembled here, so a change in how the store builds its keys
    // shows up as a mismatch.
    std::string texto;
    // Must agree with the alternative that gravar, ler and padrao use. Escrito and Posto choose
    // their value by this form, and std::get throws if gravar then expects another type. Building
    // rows through the four helpers below keeps them in step.
    Forma forma;
    std::function<void(S&, const Valor&)> gravar;
    // Wraps the result in a Valor, so one comparison checks both the type and the value.
    std::function<Valor(S&)> ler;
    // Compared with the result of ler. Two variants are equal only when they hold the same
    // alternative, so a float default has to be held as a float: an integer 0 here would not equal
    // 0.0f.
    Valor padrao;
};

// One row per form: the operation pair and the default of a fresh install.
Chave Int(std::string texto, std::function<void(S&, int)> set, std::function<int(S&)> get, int padrao) {
    // The operations are captured by copy because the row outlives this call. Capturing the
    // parameters by reference would leave the stored lambdas pointing at objects that are gone
    // when the test runs them.
    return {std::move(texto), Forma::Inteiro, [set](S& s, const Valor& v) { set(s, std::get<int>(v)); },
            [get](S& s) { return Valor(get(s)); }, padrao};
}
// The float parameter converts defaults that the table writes as 0 or 1, so the row holds 0.0f or
// 1.0f and can equal what the getter returns.
Chave Real(std::string texto, std::function<void(S&, float)> set, std::function<float(S&)> get, float padrao) {
    return {std::move(texto), Forma::Real, [set](S& s, const Valor& v) { set(s, std::get<float>(v)); },
            [get](S& s) { return Valor(get(s)); }, padrao};
}
// Takes no default, because every boolean row starts as false.
Chave Bool(std::string texto, std::function<void(S&, bool)> set, std::function<bool(S&)> get) {
    return {std::move(texto), Forma::Booleano, [set](S& s, const Valor& v) { set(s, std::get<bool>(v)); },
            [get](S& s) { return Valor(get(s)); }, false};
}
Chave Cor(std::string texto, std::function<void(S&, Color)> set, std::function<Color(S&)> get, Color padrao) {
    return {std::move(texto), Forma::Cor, [set](S& s, const Valor& v) { set(s, std::get<Color>(v)); },
            [get](S& s) { return Valor(get(s)); }, padrao};
}

// Car 3 under skin 2, character 4 with mesh 3, trailer 1. Model 3 of the small
// catalogue declares wheel 1, tyre size 5, engine note 2, traction 1 and offsets
// 0.1 and 0.2: those are its defaults.
std::vector<Chave> Tabela() {
    // Keys follow no single pattern, so each is spelled out. Car parts end in car and skin, as in
    // "roda_carro3_2", while "skinCarro3", which records the skin itself, has only the car.
    // "RoupaPersonagem_43" is character 4 and mesh 3 with no separator. Stems differ in spelling
    // too: "CorCarro_Glossines3_2" stands beside "CorRoda_Glossiness3_2". Correcting a spelling
    // would make values already saved under the old key unreachable.
    return {
        Int("roda_carro3_2", [](S& s, int v) { s.SetPeca(3, s.Peca.roda, v); },
            [](S& s) { return s.GetPeca(3, s.Peca.roda); }, 1),
        Int("som_carro3_2", [](S& s, int v) { s.SetPeca(3, s.Peca.somPortaMala, v); },
            [](S& s) { return s.GetPeca(3, s.Peca.somPortaMala); }, 0),
        Int("somPortaFrente_carro3_2", [](S& s, int v) { s.SetPeca(3, s.Peca.forroPortaFrente, v); },
            [](S& s) { return s.GetPeca(3, s.Peca.forroPortaFrente); }, 0),
        Int("somPortaTras_carro3_2", [](S& s, int v) { s.SetPeca(3, s.Peca.forroPortaTras, v); },
            [](S& s) { return s.GetPeca(3, s.Peca.forroPortaTras); }, 0),
        Int("RoncoCarro3_2", [](S& s, int v) { s.SetPeca(3, s.Peca.ronco, v); },
            [](S& s) { return s.GetPeca(3, s.Peca.ronco); }, 2),
        Int("TamanhoRoda3_2", [](S& s, int v) { s.SetPeca(3, s.Peca.tamanhoRoda, v); },
            [](S& s) { return s.GetPeca(3, s.Peca.tamanhoRoda); }, 5),
        Int("TracaoCarro3_2", [](S& s, int v) { s.SetPeca(3, s.Peca.tracao, v); },
            [](S& s) { return s.GetPeca(3, s.Peca.tracao); }, 1),
        Int("InteriorCarro3_2", [](S& s, int v) { s.SetPeca(3, s.Peca.interior, v); },
            [](S& s) { return s.GetPeca(3, s.Peca.interior); }, 0),
        Int("DecalqueCarro3_2", [](S& s, int v) { s.SetPeca(3, s.Peca.decalque, v); },
            [](S& s) { return s.GetPeca(3, s.Peca.decalque); }, 0),
        Int("NumBandeiraCarro3_2", [](S& s, int v) { s.SetPeca(3, s.Peca.numBandeira, v); },
            [](S& s) { return s.GetPeca(3, s.Peca.numBandeira); }, 0),
        Bool("Neoncarro3_2", [](S& s, bool v) { s.SetPecaBoll(3, s.Peca.neon, v); },
             [](S& s) { return s.GetPecaBool(3, s.Peca.neon); }),
        Bool("LedSomcarro3_2", [](S& s, bool v) { s.SetPecaBoll(3, s.Peca.ledSom, v); },
             [](S& s) { return s.GetPecaBool(3, s.Peca.ledSom); }),
        Bool("TurboCarro3_2", [](S& s, bool v) { s.SetPecaBoll(3, s.Peca.turbo, v); },
             [](S& s) { return s.GetPecaBool(3, s.Peca.turbo); }),
        Bool("EngateCarro3_2", [](S& s, bool v) { s.SetPecaBoll(3, s.Peca.engate, v); },
             [](S& s) { return s.GetPecaBool(3, s.Peca.engate); }),
        Bool("BandeiraCarroFr3_2", [](S& s, bool v) { s.SetPecaBoll(3, s.Peca.bandeiraFr, v); },
             [](S& s) { return s.GetPecaBool(3, s.Peca.bandeiraFr); }),
        Bool("BandeiraCarroFl3_2", [](S& s, bool v) { s.SetPecaBoll(3, s.Peca.bandeiraFl, v); },
             [](S& s) { return s.GetPecaBool(3, s.Peca.bandeiraFl); }),
        Real("TamanhoAroRodaCarro3_2", [](S& s, float v) { s.SetPecaFloat(3, s.Peca.tamanhoAro, v); },
             [](S& s) { return s.GetPecaFloat(3, s.Peca.tamanhoAro); }, 0),
        Real("OffsetRodaDianteira3_2", [](S& s, float v) { s.SetPecaFloat(3, s.Peca.offSetRoda_Dianteira, v); },
             [](S& s) { return s.GetPecaFloat(3, s.Peca.offSetRoda_Dianteira); }, 0.1f),
        Real("OffsetRodaTraseira3_2", [](S& s, float v) { s.SetPecaFloat(3, s.Peca.offSetRoda_Traseira, v); },
             [](S& s) { return s.GetPecaFloat(3, s.Peca.offSetRoda_Traseira); }, 0.2f),
        Real("FrontSuspensionsDistance_3_2", [](S& s, float v) { s.SetPecaFloat(3, s.Peca.suspensaoFrente, v); },
             [](S& s) { return s.GetPecaFloat(3, s.Peca.suspensaoFrente); }, 0.4f),
        Real("RearSuspensionsDistance_3_2", [](S& s, float v) { s.SetPecaFloat(3, s.Peca.suspensaoTras, v); },
             [](S& s) { return s.GetPecaFloat(3, s.Peca.suspensaoTras); }, 0.4f),
        Real("FrontCamber_3_2", [](S& s, float v) { s.SetPecaFloat(3, s.Peca.cambagemFrente, v); },
             [](S& s) { return s.GetPecaFloat(3, s.Peca.cambagemFrente); }, 0),
        Real("RearCamber_3_2", [](S& s, float v) { s.SetPecaFloat(3, s.Peca.cambagemTras, v); },
             [](S& s) { return s.GetPecaFloat(3, s.Peca.cambagemTras); }, 0),
        Real("TalaRoda_3_2", [](S& s, float v) { s.SetPecaFloat(3, s.Peca.talaRoda, v); },
             [](S& s) { return s.GetPecaFloat(3, s.Peca.talaRoda); }, 0),
        Cor("corCarro3_2", [](S& s, Color v) { s.SetCor(3, s.CoresPeca.carro, v); },
            [](S& s) { return s.GetCor(3, s.CoresPeca.carro); }, {1, 0, 0, 1}),
        Cor("corRoda3_2", [](S& s, Color v) { s.SetCor(3, s.CoresPeca.roda, v); },
            [](S& s) { return s.GetCor(3, s.CoresPeca.roda); }, {0.5f, 0.5f, 0.5f, 1}),
        Cor("corVidro3_2", [](S& s, Color v) { s.SetCor(3, s.CoresPeca.vidro, v); },
            [](S& s) { return s.GetCor(3, s.CoresPeca.vidro); }, {0, 0, 0, 0}),
        Cor("corFarol3_2", [](S& s, Color v) { s.SetCor(3, s.CoresPeca.farol, v); },
            [](S& s) { return s.GetCor(3, s.CoresPeca.farol); }, {1, 1, 1, 1}),
        Cor("CorNeonCarro3_2", [](S& s, Color v) { s.SetCor(3, s.CoresPeca.neon, v); },
            [](S& s) { return s.GetCor(3, s.CoresPeca.neon); }, {1, 0, 0, 1}),
        Cor("CorLedSomCarro3_2", [](S& s, Color v) { s.SetCor(3, s.CoresPeca.ledSom, v); },
            [](S& s) { return s.GetCor(3, s.CoresPeca.ledSom); }, {1, 0, 0, 1}),
        Cor("CorDecalqueCarro3_2", [](S& s, Color v) { s.SetCor(3, s.CoresPeca.decalque, v); },
            [](S& s) { return s.GetCor(3, s.CoresPeca.decalque); }, {0, 0, 0, 1}),
        Real("alfa_3_2", [](S& s, float v) { s.SetAlfaVidro(3, v); }, [](S& s) { return s.GetAlfaVidro(3); }, 0.5f),
        Real("CorCarro_Metallic3_2", [](S& s, float v) { s.SetMetalic(3, s.CoresPeca.carro, v); },
             [](S& s) { return s.GetMetalic(3, s.CoresPeca.carro); }, 0.3f),
        Real("CorRoda_Metallic3_2", [](S& s, float v) { s.SetMetalic(3, s.CoresPeca.roda, v); },
             [](S& s) { return s.GetMetalic(3, s.CoresPeca.roda); }, 0),
        Real("CorCarro_Glossines3_2", [](S& s, float v) { s.SetSmoothnes(3, s.CoresPeca.carro, v); },
             [](S& s) { return s.GetSmoothnes(3, s.CoresPeca.carro); }, 1),
        Real("CorRoda_Glossiness3_2", [](S& s, float v) { s.SetSmoothnes(3, s.CoresPeca.roda, v); },
             [](S& s) { return s.GetSmoothnes(3, s.CoresPeca.roda); }, 0),
        Int("TexturaCaixaSomCarro3_2", [](S& s, int v) { s.SetTexturaSom(3, s.CoresSom.corCaixa, v); },
            [](S& s) { return s.GetTexturaSom(3, s.CoresSom.corCaixa); }, 5),
        Int("TexturaCornetaSomCarro3_2", [](S& s, int v) { s.SetTexturaSom(3, s.CoresSom.corCorneta, v); },
            [](S& s) { return s.GetTexturaSom(3, s.CoresSom.corCorneta); }, 4),
        Int("TexturaTwisterSomCarro3_2", [](S& s, int v) { s.SetTexturaSom(3, s.CoresSom.corTwister, v); },
            [](S& s) { return s.GetTexturaSom(3, s.CoresSom.corTwister); }, 3),
        Int("TexturaAltoFalanteCarro3_2", [](S& s, int v) { s.SetTexturaSom(3, s.CoresSom.AltoFalante, v); },
            [](S& s) { return s.GetTexturaSom(3, s.CoresSom.AltoFalante); }, 0),

        Int("skinCarro3", [](S& s, int v) { s.SetSkinCarro(3, v); }, [](S& s) { return s.GetSkinCarro(3); }, 0),

        Int("carro", [](S& s, int v) { s.SetCarroEscolhido(v); }, [](S& s) { return s.GetCarroEscolhido(); }, 0),
        Int("Player", [](S& s, int v) { s.SetPlayerEscolhido(v); }, [](S& s) { return s.GetPlayerEscolhido(); }, 0),
        Int("TipoControle", [](S& s, int v) { s.SetControles(v); }, [](S& s) { return s.GetControles(); }, 0),
        Int("TipoAcelerador", [](S& s, int v) { s.SetAcelerador(v); }, [](S& s) { return s.GetAcelerador(); }, 0),
        Bool("SomRealista", [](S& s, bool v) { s.SetAltoFalanteRealista(v); },
             [](S& s) { return s.GetAltoFalanteRealista(); }),
        Bool("RetrovisoresRealista", [](S& s, bool v) { s.SetRetrovisoresRealistas(v); },
             [](S& s) { return s.GetRetrovisoresRealistas(); }),
        Bool("CambioManual", [](S& s, bool v) { s.SetCambioManual(v); }, [](S& s) { return s.GetCambioManual(); }),
        Bool("fpsShow", [](S& s, bool v) { s.SetShowFPS(v); }, [](S& s) { return s.GetFPSShow(); }),
        Int("Qualidade", [](S& s, int v) { s.SetQualidade(v); }, [](S& s) { return s.GetQualidade(); }, 3),
        Int("Resolucao", [](S& s, int v) { s.SetResolucao(v); }, [](S& s) { return s.GetResolucao(); }, 3),
        Real("VolumeRoncoCarro", [](S& s, float v) { s.SetVolumeRoncoCarro(v); },
             [](S& s) { return s.GetVolumeRoncoCarro(); }, 0),
        Real("VolumeEfeitoSonoro", [](S& s, float v) { s.SetVolumeEfeitosSonoros(v); },
             [](S& s) { return s.GetVolumeEfeitosSonoros(); }, 0),

        Int("SkinPersonagem_4", [](S& s, int v) { s.SetSkinPersonagem(4, v); },
            [](S& s) { return s.GetSkinPersonagem(4); }, 0),
        Int("RoupaPersonagem_43", [](S& s, int v) { s.SetRoupaPersonagem(4, 3, v); },
            [](S& s) { return s.GetRoupaPersonagem(4, 3); }, 0),

        Int("roda_carretinha1", [](S& s, int v) { s.SetPecaCarretinha(1, s.PecaCarretinha.roda, v); },
            [](S& s) { return s.GetPecaCarretinha(1, s.PecaCarretinha.roda); }, 0),
        Int("som_carretinha1", [](S& s, int v) { s.SetPecaCarretinha(1, s.PecaCarretinha.som, v); },
            [](S& s) { return s.GetPecaCarretinha(1, s.PecaCarretinha.som); }, 0),
        Int("TamanhoRodaCarretinha_1", [](S& s, int v) { s.SetPecaCarretinha(1, s.PecaCarretinha.tamanhoRoda, v); },
            [](S& s) { return s.GetPecaCarretinha(1, s.PecaCarretinha.tamanhoRoda); }, 0),
        Real("TamanhoAroRodaCarretinha1",
             [](S& s, float v) { s.SetPecaCarretinhaFloat(1, s.PecaCarretinha.tamanhoAro, v); },
             [](S& s) { return s.GetPecaCarretinhaFloat(1, s.PecaCarretinha.tamanhoAro); }, 0),
        Real("TalaRoda_1", [](S& s, float v) { s.SetPecaCarretinhaFloat(1, s.PecaCarretinha.talaRoda, v); },
             [](S& s) { return s.GetPecaCarretinhaFloat(1, s.PecaCarretinha.talaRoda); }, 0),
        Real("SuspencaoCarretinha_1",
             [](S& s, float v) { s.SetPecaCarretinhaFloat(1, s.PecaCarretinha.suspencaoCarretinha, v); },
             [](S& s) { return s.GetPecaCarretinhaFloat(1, s.PecaCarretinha.suspencaoCarretinha); }, 0.3f),
        Bool("LedSomCarretinha1", [](S& s, bool v) { s.SetPecaCarretinhaBoll(1, s.PecaCarretinha.ledSom, v); },
             [](S& s) { return s.GetPecaCarretinhaBoll(1, s.PecaCarretinha.ledSom); }),
        Real("CorRoda_Metallic_Carretinha1",
             [](S& s, float v) { s.SetMetalicCarretinha(1, s.CoresPecaCarretinha.roda, v); },
             [](S& s) { return s.GetMetalicCarretinha(1, s.CoresPecaCarretinha.roda); }, 0.5f),
        Real("CorCarretinha_Metallic_Carretinha1",
             [](S& s, float v) { s.SetMetalicCarretinha(1, s.CoresPecaCarretinha.carretinha, v); },
             [](S& s) { return s.GetMetalicCarretinha(1, s.CoresPecaCarretinha.carretinha); }, 0.3f),
        Real("CorRoda_Glossiness_Carretinha1",
             [](S& s, float v) { s.SetSmoothnesCarretinha(1, s.CoresPecaCarretinha.roda, v); },
             [](S& s) { return s.GetSmoothnesCarretinha(1, s.CoresPecaCarretinha.roda); }, 0.5f),
        Real("CorCarretinha_Glossiness_Carretinha1",
             [](S& s, float v) { s.SetSmoothnesCarretinha(1, s.CoresPecaCarretinha.carretinha, v); },
             [](S& s) { return s.GetSmoothnesCarretinha(1, s.CoresPecaCarretinha.carretinha); }, 1),
        Int("TexturaCaixaSomCarretinha1", [](S& s, int v) { s.SetTexturaSomCarretinha(1, s.CoresSom.corCaixa, v); },
            [](S& s) { return s.GetTexturaSomCarretinha(1, s.CoresSom.corCaixa); }, 5),
        Int("TexturaCornetaSomCarretinha1",
            [](S& s, int v) { s.SetTexturaSomCarretinha(1, s.CoresSom.corCorneta, v); },
            [](S& s) { return s.GetTexturaSomCarretinha(1, s.CoresSom.corCorneta); }, 4),
        Int("TexturaTwisterSomCarretinha1",
            [](S& s, int v) { s.SetTexturaSomCarretinha(1, s.CoresSom.corTwister, v); },
            [](S& s) { return s.GetTexturaSomCarretinha(1, s.CoresSom.corTwister); }, 3),
        Int("TexturaAltoFalanteSomCarretinha1",
            [](S& s, int v) { s.SetTexturaSomCarretinha(1, s.CoresSom.AltoFalante, v); },
            [](S& s) { return s.GetTexturaSomCarretinha(1, s.CoresSom.AltoFalante); }, 0),
        // The trailer's colours have keys of this system's own, in the trailer family's shape.
        Cor("CorRodaCarretinha1", [](S& s, Color v) { s.SetCorCarretinha(1, s.CoresPecaCarretinha.roda, v); },
            [](S& s) { return s.GetCorCarretinha(1, s.CoresPecaCarretinha.roda); }, {1, 1, 1, 1}),
        Cor("CorLedSomCarretinha1", [](S& s, Color v) { s.SetCorCarretinha(1, s.CoresPecaCarretinha.ledSom, v); },
            [](S& s) { return s.GetCorCarretinha(1, s.CoresPecaCarretinha.ledSom); }, {1, 1, 1, 1}),
    };
}

// What a row writes through its operation, and what the test then puts under its key.
Valor Escrito(Forma forma) {
    // Each value differs from every default in the table for its form, so reading it back cannot
    // be mistaken for the fallback of an absent key. A new row whose default is 7 or 0.625 would
    // lose that guarantee.
    switch (forma) {
    case Forma::Inteiro: return 7;
    // 0.625 is 5/8, which binary floating point holds exactly, so the exact comparisons need no
    // tolerance.
    case Forma::Real: return 0.625f;
    case Forma::Booleano: return true;
    // Red, green and blue all differ, so two channels swapped in encoding or decoding would be
    // noticed.
    case Forma::Cor: return Color{0.25f, 0.5f, 0.75f, 1};
    }
    // Reached only with a value outside the enumerators, since each of them returns above.
    return 0;
}
Valor Posto(Forma forma) {
    // Each value differs from the one Escrito gives for the same form. That difference is what
    // shows that a later read came from the changed entry and not from the earlier write.
    switch (forma) {
    case Forma::Inteiro: return 11;
    // 3/8, again exact in binary.
    case Forma::Real: return 0.375f;
    // The same as the default, unavoidably with two values, but still different from the true
    // written before it.
    case Forma::Booleano: return false;
    // Alpha is 0.5 here and 1 in Escrito, so a reader that ignored the stored alpha and assumed
    // full opacity would fail.
    case Forma::Cor: return Color{0.5f, 0.25f, 0, 0.5f};
    }
    return 0;
}

// The entry as the device holds it, in the row's form; empty when absent or of another kind.
std::optional<Valor> Guardado(const platform::KeyValueStore& kv, const Chave& c) {
    // Looks at the store directly and not through SaveController, so a writer and a reader that
    // share the same mistake cannot hide it from each other.
    switch (c.forma) {
    case Forma::Inteiro:
        // The getter returns an optional, so a stored 0 still counts as present: the condition
        // tests for an entry, not for a nonzero number.
        if (auto v = kv.getInt(c.texto)) return Valor(*v);
        return std::nullopt;
    case Forma::Real:
        if (auto v = kv.getFloat(c.texto)) return Valor(*v);
        return std::nullopt;
    // Any other integer is rejected instead of being read as true: a stored 2 gives an empty
    // result and fails the comparison.
    case Forma::Booleano:
        // Stored as the integers 1 and 0.
        if (auto v = kv.getInt(c.texto); v && (*v == 0 || *v == 1)) return Valor(*v == 1);
        return std::nullopt;
    case Forma::Cor:
        // The text is not decoded. It is compared with the encoding of the one colour that Escrito
        // supplies, so this branch recognises that colour only, and the colour from Posto would
        // come back as empty.
        if (auto v = kv.getText(c.texto); v && *v == game::CodificarCor(std::get<Color>(Escrito(Forma::Cor))))
            return Escrito(Forma::Cor);
        return std::nullopt;
    }
    return std::nullopt;
}

// The counterpart of Guardado: it puts an entry under the key without going through
// SaveController. The value must hold the alternative that belongs to the row's form, otherwise
// std::get throws.
void Por(platform::KeyValueStore& kv, const Chave& c, const Valor& v) {
    switch (c.forma) {
    case Forma::Inteiro: kv.setInt(c.texto, std::get<int>(v)); break;
    case Forma::Real: kv.setFloat(c.texto, std::get<float>(v)); break;
    // The same 1 and 0 that Guardado accepts, so both helpers agree on how a boolean is stored.
    case Forma::Booleano: kv.setInt(c.texto, std::get<bool>(v) ? 1 : 0); break;
    // Uses the game's own encoder, so the read that follows checks that the getter can decode what
    // CodificarCor produces.
    case Forma::Cor: kv.setText(c.texto, game::CodificarCor(std::get<Color>(v))); break;
    }
}

// Takes every row through one cycle: read the default, write through the operation, inspect the
// store, read back, replace the entry from outside, read again. The order matters, because the
// default can be seen only before the first write.
TEST(ChavesDoSave, EachOperationWritesAndReadsExactlyItsKeyInItsFormWithItsDefault) {
    for (const Chave& c : Tabela()) {
        // All rows fail at the same few statements, so the key in the trace is what tells which
        // row it was.
        SCOPED_TRACE(c.texto);
        // Built anew for each row, so the store starts empty. With a shared phone the second row
        // would already find two entries, and defaults could be hidden by earlier writes.
        Telefone telefone;
        // Declared after the phone, so it is destroyed first and never outlives the world it
        // refers to.
        engine::World::Scope scope(telefone.mundo());
        game::Carro& carro = telefone.criarCarroMenu(3);
        // This gives the car keys their "_2" ending. The skin is set on the car itself because
        // SetSkinCarro would store "skinCarro3", and the count of one entry below would then fail.
        carro.carroSkin.numSkin = 2;
        S& s = telefone.save();
        platform::KeyValueStore& kv = telefone.store();

        // Runs while the store is empty. It also guards against a getter that saves something
        // under another key, since that entry would be counted below.
        EXPECT_EQ(c.ler(s), c.padrao) << "the default of a fresh install";
        c.gravar(s, Escrito(c.forma));
        // An assertion and not an expectation, because the next line indexes the first entry and
        // an empty store would have none. A failure here ends the whole test, so the remaining
        // rows are not run.
        ASSERT_EQ(kv.entries().size(), 1u) << "one key written";
        EXPECT_EQ(kv.entries()[0].key, c.texto);
        // Guardado returns an optional, and an empty one equals no value, so a missing entry or
        // one of the wrong kind fails here.
        EXPECT_EQ(Guardado(kv, c), Escrito(c.forma)) << "stored in its form";
        EXPECT_EQ(c.ler(s), Escrito(c.forma));
        // Changes the entry behind SaveController's back. A getter that answered from a remembered
        // value would still return the written one, 7 for an integer row, where the store now
        // holds 11.
        Por(kv, c, Posto(c.forma));
        EXPECT_EQ(c.ler(s), Posto(c.forma)) << "read from its key";
    }
}

// The key test uses the selectors by name, so renumbering them consistently would go unnoticed
// there. Here each name is tied to a literal number.
TEST(ChavesDoSave, SelectorCodesHaveTheirNumbers) {
    Telefone telefone;
    const S& s = telefone.save();
    struct Codigo {
        const char* nome;
        int valor, esperado;
    };
    // References into the phone's save object, so they are valid only as long as telefone is.
    const auto& p = s.Peca;
    const auto& c = s.CoresPeca;
    const auto& m = s.CoresSom;
    const auto& t = s.PecaCarretinha;
    const auto& tc = s.CoresPecaCarretinha;
    const auto& o = s.OpcoesController;
    // A code has meaning only within its family: ledSom is 5 in Peca and 2 in PecaCarretinha. Even
    // inside Peca, roda and talaRoda are both 0, and the operation tells them apart, because roda
    // goes through SetPeca and talaRoda through SetPecaFloat. Gaps are kept as well:
    // CoresPecaCarretinha goes from 0 to 2.
    const Codigo codigos[] = {
        {"Peca.roda", p.roda, 0},
        {"Peca.somPortaMala", p.somPortaMala, 1},
        {"Peca.ronco", p.ronco, 2},
        {"Peca.forroPortaFrente", p.forroPortaFrente, 3},
        {"Peca.neon", p.neon, 4},
        {"Peca.ledSom", p.ledSom, 5},
        {"Peca.tamanhoAro", p.tamanhoAro, 6},
        {"Peca.offSetRoda_Dianteira", p.offSetRoda_Dianteira, 7},
        {"Peca.offSetRoda_Traseira", p.offSetRoda_Traseira, 8},
        {"Peca.tamanhoRoda", p.tamanhoRoda, 9},
        {"Peca.suspensaoFrente", p.suspensaoFrente, 10},
        {"Peca.suspensaoTras", p.suspensaoTras, 11},
        {"Peca.cambagemFrente", p.cambagemFrente, 12},
        {"Peca.cambagemTras", p.cambagemTras, 13},
        {"Peca.talaRoda", p.talaRoda, 0},
        {"Peca.forroPortaTras", p.forroPortaTras, 14},
        {"Peca.tracao", p.tracao, 15},
        {"Peca.turbo", p.turbo, 16},
        {"Peca.interior", p.interior, 17},
        {"Peca.decalque", p.decalque, 18},
        {"Peca.engate", p.engate, 19},
        {"Peca.bandeiraFr", p.bandeiraFr, 20},
        {"Peca.bandeiraFl", p.bandeiraFl, 21},
        {"Peca.numBandeira", p.numBandeira, 22},
        {"CoresPeca.roda", c.roda, 0},
        {"CoresPeca.carro", c.carro, 1},
        {"CoresPeca.vidro", c.vidro, 2},
        {"CoresPeca.farol", c.farol, 3},
        {"CoresPeca.neon", c.neon, 4},
        {"CoresPeca.ledSom", c.ledSom, 5},
        {"CoresPeca.decalque", c.decalque, 6},
        {"CoresSom.corCaixa", m.corCaixa, 0},
        {"CoresSom.corCorneta", m.corCorneta, 1},
        {"CoresSom.corTwister", m.corTwister, 2},
        {"CoresSom.AltoFalante", m.AltoFalante, 3},
        {"PecaCarretinha.roda", t.roda, 0},
        {"PecaCarretinha.som", t.som, 1},
        {"PecaCarretinha.ledSom", t.ledSom, 2},
        {"PecaCarretinha.tamanhoAro", t.tamanhoAro, 3},
        {"PecaCarretinha.tamanhoRoda", t.tamanhoRoda, 4},
        {"PecaCarretinha.talaRoda", t.talaRoda, 5},
        {"PecaCarretinha.suspencaoCarretinha", t.suspencaoCarretinha, 6},
        {"CoresPecaCarretinha.roda", tc.roda, 0},
        {"CoresPecaCarretinha.ledSom", tc.ledSom, 2},
        {"CoresPecaCarretinha.carretinha", tc.carretinha, 3},
        {"OpcoesController.roda", o.roda, 0},
        {"OpcoesController.ledSom", o.ledSom, 2},
        {"OpcoesController.tamanhoAro", o.tamanhoAro, 3},
        {"OpcoesController.tamanhoRoda", o.tamanhoRoda, 4},
        {"Controles.seta", s.Controles.seta, 0},
        {"Controles.volante", s.Controles.volante, 1},
        {"Controles.acelerometro", s.Controles.acelerometro, 2},
        {"Controles.joystick", s.Controles.joystick, 3},
        {"Acelerador.aceleradorNormal", s.Acelerador.aceleradorNormal, 0},
        {"Acelerador.aceleradorSlide", s.Acelerador.aceleradorSlide, 1},
    };
    // An expectation lets the loop continue, so one run reports every code that moved, each by its
    // name.
    for (const Codigo& codigo : codigos) EXPECT_EQ(codigo.valor, codigo.esperado) << codigo.nome;
}

}  // namespace
