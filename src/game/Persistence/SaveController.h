/*
 * Declares the component through which the game reads and writes the player's choices for cars,
 * characters, trailers and general settings. Each public setter has a getter that takes the same
 * ids and codes, minus the value. A caller gets the object from Instance(), picks a code from one
 * of its public code members and passes it on with an id. Below that, chaveCarro builds the key of
 * a per-car value, and the private typed helpers work on finished keys, the reading ones with a
 * fallback. A car value depends on the current skin, so the same id and code can give another
 * answer after the skin changes.
 */
#pragma once
// The save store: the one place that knows how the player's choices are laid out
// in the device's key-value store. Callers pass small selector codes, never keys.

#include <cstdint>
#include <string>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace platform {
// A forward declaration is enough, since this header names the store only as a returned reference.
class KeyValueStore;
}

namespace game {

// Used here only as a pointer type, which keeps the car's own header out of the files that include
// this one.
class Carro;

// Instance() can give null: Carrocinha tests for it and then keeps its scene settings, and other
// callers need the same test.
class SaveController : public engine::Component {
public:
    // A number has meaning only together with its struct. tamanhoAro is 6 here but 3 in
    // PecaCarretinhaCodes, and both are plain ints, so the compiler accepts the wrong one.
    struct PecaCodes {
        int roda = 0, somPortaMala = 1, ronco = 2, forroPortaFrente = 3, neon = 4, ledSom = 5, tamanhoAro = 6,
            offSetRoda_Dianteira = 7, offSetRoda_Traseira = 8, tamanhoRoda = 9, suspensaoFrente = 10,
            suspensaoTras = 11, cambagemFrente = 12, cambagemTras = 13, talaRoda = 0, forroPortaTras = 14,
            tracao = 15, turbo = 16, interior = 17, decalque = 18, engate = 19, bandeiraFr = 20, bandeiraFl = 21,
            numBandeira = 22;
    };
    // These go with the colour methods and do not follow PecaCodes throughout: neon and ledSom are
    // 4 and 5 in both, but decalque is 6 here and 18 there.
    struct CoresPecaCodes {
        int roda = 0, carro = 1, vidro = 2, farol = 3, neon = 4, ledSom = 5, decalque = 6;
    };
    // One set of codes for the `matSom` parameters; the trailer reads its four textures with these
    // too.
    struct CoresSomCodes {
        int corCaixa = 0, corCorneta = 1, corTwister = 2, AltoFalante = 3;
    };
    struct PecaCarretinhaCodes {
        int roda = 0, som = 1, ledSom = 2, tamanhoAro = 3, tamanhoRoda = 4, talaRoda = 5, suspencaoCarretinha = 6;
    };
    // The value 1 is skipped, so ledSom is 2 here as in PecaCarretinhaCodes.
    struct CoresPecaCarretinhaCodes {
        int roda = 0, ledSom = 2, carretinha = 3;
    };
    struct OpcoesControllerCodes {
        int roda = 0, ledSom = 2, tamanhoAro = 3, tamanhoRoda = 4;
    };
    struct ControlesCodes {
        int seta = 0, volante = 1, acelerometro = 2, joystick = 3;
    };
    struct AceleradorCodes {
        int aceleradorNormal = 0, aceleradorSlide = 1;
    };

    // Ordinary members, so a code is read through an instance, as in `s->PecaCarretinha.roda`.
    // They are not const: an assignment at run time would change the code for every later caller.
    PecaCodes Peca;
    CoresPecaCodes CoresPeca;
    CoresSomCodes CoresSom;
    PecaCarretinhaCodes PecaCarretinha;
    CoresPecaCarretinhaCodes CoresPecaCarretinha;
    OpcoesControllerCodes OpcoesController;
    ControlesCodes Controles;
    AceleradorCodes Acelerador;

    // Components run from 0 to 1 in the order red, green, blue, alpha, so this one is opaque red.
    engine::Color corCarroPadrao{1, 0, 0, 1};
    engine::Color corRodaPadrao{0.5f, 0.5f, 0.5f, 1};
    engine::Color corLedPadrao{1, 0, 0, 1};
    engine::Color corFarolCarroPadrao{1, 1, 1, 1};
    int texturaCaixaPadrao = 5;
    int texturaCornetaPadrao = 4;
    int texturaTwisterPadrao = 3;
    int texturaAltoFalantePadrao = 0;
    engine::TexturePtr retrovisorFake;
    engine::TexturePtr retrovisorRealista;

    // The cached store of the loaded scenes, found again once the cached one is gone.
    static SaveController* Instance();

    // Car family: the skin part of the key is the car singleton's current skin.
    void SetPeca(int idCarro, int peca, int value);
    int GetPeca(int idCarro, int peca);
    // The type of a value is chosen by the method, not by the code. The int, bool and float forms
    // all accept any int as `peca`, so a value has to be written and read through the same pair.
    void SetPecaBoll(int idCarro, int peca, bool value);
    bool GetPecaBool(int idCarro, int peca);
    void SetPecaFloat(int idCarro, int peca, float value);
    float GetPecaFloat(int idCarro, int peca);
    void SetCor(int idCarro, int peca, engine::Color cor);
    engine::Color GetCor(int idCarro, int peca);
    void SetAlfaVidro(int idCarro, float alpha);
    float GetAlfaVidro(int idCarro);
    void SetMetalic(int idCarro, int peca, float value);
    float GetMetalic(int idCarro, int peca);
    void SetSmoothnes(int idCarro, int peca, float value);
    float GetSmoothnes(int idCarro, int peca);
    void SetTexturaSom(int idCarro, int matSom, int numTextura);
    int GetTexturaSom(int idCarro, int matSom);
    void SetSkinCarro(int idCarro, int skin);
    int GetSkinCarro(int idCarro);

    void SetCarroEscolhido(int idCarro);
    int GetCarroEscolhido();
    void SetPlayerEscolhido(int idPlayer);
    int GetPlayerEscolhido();
    void SetSkinPersonagem(int idPlayer, int meshSkin);
    int GetSkinPersonagem(int idPlayer);
    // Clothes are kept by player and by mesh skin, so a reader needs the skin number first, for
    // instance from GetSkinPersonagem.
    void SetRoupaPersonagem(int idPlayer, int meshSkin, int numRoupa);
    int GetRoupaPersonagem(int idPlayer, int meshSkin);

    void SetPecaCarretinha(int idCarretinha, int peca, int value);
    int GetPecaCarretinha(int idCarretinha, int peca);
    // Carrocinha reads tamanhoAro through this float form, but roda and som as ints and ledSom as
    // a bool; a writer has to match that.
    void SetPecaCarretinhaFloat(int idCarretinha, int peca, float value);
    float GetPecaCarretinhaFloat(int idCarretinha, int peca);
    void SetPecaCarretinhaBoll(int idCarretinha, int peca, bool value);
    bool GetPecaCarretinhaBoll(int idCarretinha, int peca);
    // `peca` is a colour code here: the trailer reads both metallic and smoothness with
    // CoresPecaCarretinha.roda.
    void SetMetalicCarretinha(int idCarretinha, int peca, float value);
    float GetMetalicCarretinha(int idCarretinha, int peca);
    void SetSmoothnesCarretinha(int idCarretinha, int peca, float value);
    float GetSmoothnesCarretinha(int idCarretinha, int peca);
    void SetTexturaSomCarretinha(int idCarretinha, int matSom, int numTextura);
    int GetTexturaSomCarretinha(int idCarretinha, int matSom);
    void SetCorCarretinha(int idCarretinha, int peca, engine::Color cor);
    engine::Color GetCorCarretinha(int idCarretinha, int peca);

    // From here on the settings take no id, so one value holds whichever car, player or trailer is
    // in use.
    void SetControles(int value);
    int GetControles();
    void SetAcelerador(int value);
    int GetAcelerador();
    void SetAltoFalanteRealista(bool value);
    bool GetAltoFalanteRealista();
    void SetRetrovisoresRealistas(bool value);
    bool GetRetrovisoresRealistas();
    void SetCambioManual(bool value);
    bool GetCambioManual();
    void SetShowFPS(bool value);
    bool GetFPSShow();
    void SetQualidade(int value);
    int GetQualidade();
    void SetResolucao(int value);
    int GetResolucao();
    void SetVolumeRoncoCarro(float value);
    float GetVolumeRoncoCarro();
    void SetVolumeEfeitosSonoros(float value);
    float GetVolumeEfeitosSonoros();

private:
    // Returns a reference, so callers have no null case to handle.
    platform::KeyValueStore& store() const;
    // The car whose model numbers are the defaults of a per-car key.
    const Carro* CarroDoModelo(int idCarro) const;
    // Empty when there is no car singleton to take the skin from.
    std::string chaveCarro(const std::string& prefixo, int idCarro) const;

    // These take finished keys. setCor and getCor differ from the public SetCor and GetCor only in
    // the case of the first letter.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setBool(const std::string& key, bool value);
    void setCor(const std::string& key, engine::Color cor);
    // The public getters have no fallback parameter, so the value for a key that was never written
    // has to be chosen inside this class.
    int getInt(const std::string& key, int fallback) const;
    float getFloat(const std::string& key, float fallback) const;
    bool getBool(const std::string& key, bool fallback) const;
    engine::Color getCor(const std::string& key, engine::Color fallback) const;
};

}  // namespace game
