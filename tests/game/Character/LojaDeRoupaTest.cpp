// The clothing store on a phone made from the game's content: the chosen
// character's panel, the selection marks of styles and clothes, the preview
// character dressed and the choice saved at once, the use and back buttons, the
// banner hidden while the store is open, and stored values it cannot show.

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "game/Character/LojaDeRoupa.h"
#include "game/Character/PersonagemController.h"
#include "platform/AdsPrimary.h"
#include "scenes/DispositivoAnuncios.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::LojaDeRoupa;
using game::PersonagemController;
using garagem_test::TelefoneConteudo;

// Ties a character's id to the names built from it. The button name is kept apart because it can't
// be derived from the content name: Patricia's button is BntPaty.
struct Ficha {
    int id;
    const char* nome;   // content name: store objects and assets
    const char* botao;  // the menu's character button
};

// Ids 0 to 6 are the playable characters, 100 and 101 the NPCs. The gap between them supplies the
// ids without a panel used further down.
constexpr Ficha kFichas[] = {{0, "Leo", "BntLeo"},         {1, "Leticia", "BntLeticia"}, {2, "Enzo", "BntEnzo"},
                             {3, "Patricia", "BntPaty"},   {4, "Wilson", "BntWilson"},   {5, "Sarah", "BntSarah"},
                             {6, "Cleiton", "BntCleiton"}, {100, "Edilsom", "BntEdilsom"}, {101, "Ze", "BntZe"}};

// An unknown id throws, so a mistyped id fails its test instead of checking another character.
const Ficha& FichaDe(int id) {
    for (const Ficha& f : kFichas)
        if (f.id == id) return f;
    throw std::out_of_range("no character " + std::to_string(id));
}

std::string Minusculo(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char may hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Asset paths use the lower-case name and an unpadded skin number, as in
// malhas/personagens/patricia/skin2.
std::string Malha(const Ficha& f, int skin) {
    return "malhas/personagens/" + Minusculo(f.nome) + "/skin" + std::to_string(skin);
}

// Clothes are padded to two digits while the skin is not: Sarah's style 3 with clothes 4 ends in
// sarah/skin3_roupa04, and clothes 10 gives roupa10.
std::string Textura(const Ficha& f, int skin, int roupa) {
    char numero[8];
    std::snprintf(numero, sizeof numero, "%02d", roupa);
    return "texturas/personagens/" + Minusculo(f.nome) + "/skin" + std::to_string(skin) + "_roupa" + numero;
}

std::string Estilo(const Ficha& f, int estilo) { return "BntEstilo" + std::string(f.nome) + std::to_string(estilo); }
std::string PainelEstilo(const Ficha& f, int estilo) {
    return "PainelEstilo" + std::string(f.nome) + std::to_string(estilo);
}
// The underscore separates style from clothes, as in BntRoupaSarah3_4, so a prefix up to it
// selects the clothes of one style.
std::string Roupa(const Ficha& f, int estilo, int roupa) {
    return "BntRoupa" + std::string(f.nome) + std::to_string(estilo) + "_" + std::to_string(roupa);
}

// Drives the store by tapping its buttons and reads the outcome in three places: the menu's
// objects, the preview character and the saved values. The helpers return names, so a failed
// comparison shows which object was on.
class LojaRoupa : public ::testing::Test {
protected:
    // The menu with `id` picked as the character, as the player would pick it.
    void abrirMenuCom(int id) {
        telefone.abrirMenu();
        telefone.tocar(FichaDe(id).botao);
        telefone.frames(5);
    }
    void tocar(const std::string& botao) {
        telefone.tocar(botao);
        telefone.frames(5);  // the preview's mesh and texture loads complete
    }
    // Calls the store component directly, for arguments or characters that have no button to tap.
    // The scope makes this phone's world current, which instance() needs to find the right store.
    template <class F>
    void naLoja(F f) {
        engine::World::Scope scope(telefone.mundo());
        f(*LojaDeRoupa::instance());
        telefone.frames(5);
    }
    // Visible means the object and all its parents are active; ligado below looks at the object's
    // own switch, so it still reports a mark as on inside a closed panel.
    bool visivel(const std::string& nome) { return telefone.objetoDoMenu(nome).activeInHierarchy(); }
    bool ligado(const std::string& nome) { return telefone.objetoDoMenu(nome).activeSelf(); }
    // Each mark is named after its button, so style 3 of Sarah has the mark MarcaBntEstiloSarah3.
    bool marcado(const std::string& botao) { return ligado("Marca" + botao); }
    PersonagemController& preview() {
        engine::World::Scope scope(telefone.mundo());
        return *PersonagemController::instance();
    }
    std::string malhaMostrada() {
        const auto& malha = preview().personagem.personagemSkined->sharedMesh;
        return malha ? malha->reference : "";
    }
    std::string texturaMostrada() {
        auto textura = preview().personagem.personagemSkined->materials.at(0).mainTexture();
        return textura ? textura->reference : "";
    }
    // Every style and clothes mark of the character that is on.
    std::vector<std::string> marcas(const Ficha& f) {
        // Lists each style's mark before the marks of its clothes, the order in which the tests
        // write their expected lists. Marks under closed panels are included.
        std::vector<std::string> on;
        for (int e = 0; e < LojaDeRoupa::kEstilos; ++e) {
            if (marcado(Estilo(f, e))) on.push_back(Estilo(f, e));
            for (int r = 0; r < PersonagemController::kRoupasPorSkin; ++r)
                if (marcado(Roupa(f, e, r))) on.push_back(Roupa(f, e, r));
        }
        return on;
    }
    std::vector<std::string> paineisDeEstilo(const Ficha& f) {
        std::vector<std::string> on;
        for (int e = 0; e < LojaDeRoupa::kEstilos; ++e)
            if (ligado(PainelEstilo(f, e))) on.push_back(PainelEstilo(f, e));
        return on;
    }
    std::vector<std::string> paineisDaLoja() {
        std::vector<std::string> on;
        for (const Ficha& f : kFichas)
            if (ligado("PainelLoja" + std::string(f.nome))) on.push_back(f.nome);
        return on;
    }
    // The default of -1 stands for nothing saved, which no valid style or clothes number can be
    // mistaken for.
    int skinSalva(int id) { return telefone.store().getInt("SkinPersonagem_" + std::to_string(id), -1); }
    int roupaSalva(int id, int skin) {
        // Id and style are joined without a separator: character 2 in style 1 has the key
        // RoupaPersonagem_21. Each style thus keeps its own clothes.
        return telefone.store().getInt("RoupaPersonagem_" + std::to_string(id) + std::to_string(skin), -1);
    }

    TelefoneConteudo telefone;
};

// One pick to try: the character, the style, the clothes, and optionally a value already in the
// store that the pick has to replace.
struct Escolha {
    const char* caso;
    int id, estilo, roupa;
    std::optional<int> roupaJaSalva;  // what the store held for that style before the pick
};

class EscolhasDeRoupa : public LojaRoupa, public ::testing::WithParamInterface<Escolha> {};

// Follows one pick from the tap to the next start: the preview and the store change at the clothes
// tap, before the use button is pressed, and that button then closes the store without altering
// what was saved.
TEST_P(EscolhasDeRoupa, DressThePreviewSaveAtOnceAndMarkThePick) {
    const Escolha& c = GetParam();
    const Ficha& f = FichaDe(c.id);
    // Written before the menu opens, so the menu starts with the old value. For character 1 and
    // style 2 this puts 42 under RoupaPersonagem_12.
    if (c.roupaJaSalva)
        telefone.store().setInt("RoupaPersonagem_" + std::to_string(c.id) + std::to_string(c.estilo), *c.roupaJaSalva);
    abrirMenuCom(c.id);
    tocar("BntLojaRoupa");
    tocar(Estilo(f, c.estilo));
    EXPECT_FALSE(visivel("BntUsarSkin")) << "nothing picked yet";
    tocar(Roupa(f, c.estilo, c.roupa));

    EXPECT_EQ(malhaMostrada(), Malha(f, c.estilo));
    EXPECT_EQ(texturaMostrada(), Textura(f, c.estilo, c.roupa));
    EXPECT_EQ(skinSalva(c.id), c.estilo);
    EXPECT_EQ(roupaSalva(c.id, c.estilo), c.roupa);
    EXPECT_EQ(marcas(f), (std::vector<std::string>{Estilo(f, c.estilo), Roupa(f, c.estilo, c.roupa)}));
    EXPECT_EQ(paineisDeEstilo(f), std::vector<std::string>{PainelEstilo(f, c.estilo)});
    EXPECT_TRUE(visivel("BntUsarSkin"));

    tocar("BntUsarSkin");
    EXPECT_FALSE(visivel("TelaLojaRoupa"));
    EXPECT_EQ(skinSalva(c.id), c.estilo);
    EXPECT_EQ(roupaSalva(c.id, c.estilo), c.roupa);
    EXPECT_EQ(marcas(f), std::vector<std::string>{Roupa(f, c.estilo, c.roupa)})
        << "the style marks go; the clothes mark stays under its closed panel";
    EXPECT_TRUE(paineisDeEstilo(f).empty());

    // Opens the menu afresh, so what the preview wears now has to come from the saved values.
    telefone.abrirMenu();
    telefone.frames(5);
    EXPECT_EQ(malhaMostrada(), Malha(f, c.estilo)) << "the next start wears the choice";
    EXPECT_EQ(texturaMostrada(), Textura(f, c.estilo, c.roupa));
}

// Takes both ends of the lists, one pick in the middle, and three where the store already holds
// clothes: 42 past the list, -1 below it, and a plain earlier 9. All must end with the new pick
// saved.
INSTANTIATE_TEST_SUITE_P(
    LojaRoupa, EscolhasDeRoupa,
    ::testing::Values(Escolha{"FirstOfFirst", 0, 0, 0, std::nullopt},
                      Escolha{"SarahStyle3Clothes4", 5, 3, 4, std::nullopt},
                      Escolha{"LastOfLast", 6, 4, 10, std::nullopt},
                      Escolha{"OverAStoredClothesPastTheList", 1, 2, 7, 42},
                      Escolha{"OverANegativeStoredClothes", 3, 1, 0, -1},
                      Escolha{"OverAnEarlierPick", 4, 3, 2, 9}),
    [](const auto& info) { return std::string(info.param.caso); });

// Goes through the characters in one menu session, so a panel left on by the previous character
// would show up as a second name in the list.
TEST_F(LojaRoupa, OpeningShowsOnlyTheChosenCharactersPanel) {
    telefone.abrirMenu();
    for (const Ficha& f : kFichas) {
        telefone.tocar(f.botao);
        tocar("BntLojaRoupa");
        EXPECT_EQ(paineisDaLoja(), std::vector<std::string>{f.nome}) << f.nome;
        tocar("BntVoltarLojaRoupa");
    }
}

// Picks in style 1, then in style 3, and returns to style 1 without picking clothes. The preview
// and the saved skin must stay with the last full pick, style 3, although style 1's panel is open.
TEST_F(LojaRoupa, AnotherStyleAfterAPickClearsItsMarksAndHidesTheUseButton) {
    const Ficha& sarah = FichaDe(5);
    abrirMenuCom(5);
    tocar("BntLojaRoupa");
    tocar(Estilo(sarah, 1));
    tocar(Roupa(sarah, 1, 6));
    tocar(Estilo(sarah, 3));
    tocar(Roupa(sarah, 3, 4));
    tocar(Estilo(sarah, 1));

    EXPECT_FALSE(visivel("BntUsarSkin"));
    EXPECT_EQ(paineisDeEstilo(sarah), std::vector<std::string>{PainelEstilo(sarah, 1)});
    // Keeps just the marks the player can see now, those of style 1; marks under the closed panel
    // of style 3 are left out of the check.
    std::vector<std::string> naVista;
    for (const std::string& m : marcas(sarah))
        if (m == Estilo(sarah, 1) || m.rfind("BntRoupaSarah1_", 0) == 0) naVista.push_back(m);
    EXPECT_EQ(naVista, std::vector<std::string>{Estilo(sarah, 1)}) << "the earlier pick of style 1 is unmarked";
    EXPECT_EQ(malhaMostrada(), Malha(sarah, 3)) << "a style alone dresses nothing";
    EXPECT_EQ(skinSalva(5), 3);
}

TEST_F(LojaRoupa, BackKeepsWhatThePreviewSavedAndAStyleAloneChangesNothing) {
    const Ficha& enzo = FichaDe(2);
    // Sets up Enzo in style 1 with clothes 5, so both visits to the store start from a known
    // outfit.
    telefone.store().setInt("SkinPersonagem_2", 1);
    telefone.store().setInt("RoupaPersonagem_21", 5);
    abrirMenuCom(2);
    ASSERT_EQ(texturaMostrada(), Textura(enzo, 1, 5));

    tocar("BntLojaRoupa");
    // The first visit chooses a style but no clothes, so the outfit stays as it was and nothing is
    // saved for style 4.
    tocar(Estilo(enzo, 4));
    tocar("BntVoltarLojaRoupa");
    EXPECT_FALSE(visivel("TelaLojaRoupa"));
    EXPECT_EQ(malhaMostrada(), Malha(enzo, 1));
    EXPECT_EQ(texturaMostrada(), Textura(enzo, 1, 5));
    EXPECT_EQ(skinSalva(2), 1);
    EXPECT_EQ(roupaSalva(2, 4), -1);

    tocar("BntLojaRoupa");
    tocar(Estilo(enzo, 3));
    // The second visit picks clothes too. Going back does not undo it, since the pick was saved
    // when it was tapped.
    tocar(Roupa(enzo, 3, 8));
    tocar("BntVoltarLojaRoupa");
    EXPECT_EQ(malhaMostrada(), Malha(enzo, 3));
    EXPECT_EQ(texturaMostrada(), Textura(enzo, 3, 8));
    EXPECT_EQ(skinSalva(2), 3);
    EXPECT_EQ(roupaSalva(2, 3), 8);
    EXPECT_EQ(roupaSalva(2, 1), 5) << "the other style keeps its clothes";
}

// Leo's pick of style 3 and clothes 4 is left through the back button. Sarah's own values, style 2
// and clothes 1, differ from it in both numbers, so any carry-over would show in her marks, saved
// values or texture.
TEST_F(LojaRoupa, APickLeftBehindIsNeverUsedForTheNextCharacter) {
    const Ficha& leo = FichaDe(0);
    const Ficha& sarah = FichaDe(5);
    telefone.store().setInt("SkinPersonagem_5", 2);
    telefone.store().setInt("RoupaPersonagem_52", 1);
    abrirMenuCom(0);
    tocar("BntLojaRoupa");
    tocar(Estilo(leo, 3));
    tocar(Roupa(leo, 3, 4));
    tocar("BntVoltarLojaRoupa");
    telefone.tocar(sarah.botao);
    tocar("BntLojaRoupa");

    EXPECT_FALSE(visivel("BntUsarSkin"));
    EXPECT_TRUE(paineisDeEstilo(sarah).empty());
    EXPECT_TRUE(marcas(sarah).empty());
    EXPECT_EQ(skinSalva(5), 2);
    EXPECT_EQ(roupaSalva(5, 3), -1);
    EXPECT_EQ(texturaMostrada(), Textura(sarah, 2, 1));
}

TEST_F(LojaRoupa, TheBannerIsHiddenWhileTheStoreIsOpen) {
    // The ads are prepared before the menu opens, and the five seconds below give the banner time
    // to appear. The test needs it visible first, or its hiding would prove nothing.
    scenes::PrepararAnuncios(telefone.mundo(), *garagem_test::ConteudoReal());
    abrirMenuCom(0);
    telefone.segundos(5);
    platform::AdsPrimary* ads = telefone.mundo().service<platform::AdsPrimary>();
    ASSERT_TRUE(ads->bannerVisible());
    const Ficha& leo = FichaDe(0);

    tocar("BntLojaRoupa");
    EXPECT_FALSE(ads->bannerVisible());
    tocar("BntVoltarLojaRoupa");
    EXPECT_TRUE(ads->bannerVisible());

    // The second visit leaves through the use button, so both ways out are checked to bring the
    // banner back.
    tocar("BntLojaRoupa");
    tocar(Estilo(leo, 2));
    tocar(Roupa(leo, 2, 3));
    EXPECT_FALSE(ads->bannerVisible());
    tocar("BntUsarSkin");
    EXPECT_TRUE(ads->bannerVisible());
}

// The store reads the chosen character when it opens; a stored id it has no panel
// for (written behind the menu's back) shows nothing, marks nothing, and the
// preview still takes the pick.
struct Fora {
    const char* caso;
    int player;
};

// Runs the store test once for each stored id that has no panel.
class IdsSemPainel : public LojaRoupa, public ::testing::WithParamInterface<Fora> {};

TEST_P(IdsSemPainel, ChangeNothingOnScreenButStillDressThePreview) {
    const Ficha& leo = FichaDe(0);
    abrirMenuCom(0);
    tocar("BntLojaRoupa");
    // Leaves Leo's panel, style 2 and its mark switched on, so the checks can tell an untouched
    // screen from a cleared one.
    tocar(Estilo(leo, 2));
    tocar("BntVoltarLojaRoupa");
    // Changed while the store is closed, because the id is read at the next opening. The preview
    // is still Leo, which is why his mesh and texture are expected below.
    telefone.store().setInt("Player", GetParam().player);

    tocar("BntLojaRoupa");
    EXPECT_EQ(paineisDaLoja(), std::vector<std::string>{"Leo"}) << "no panel changes";
    // Style 4 and clothes 6 differ from the marked style 2, so the preview can be seen to follow
    // the pick while the marks stay put.
    naLoja([](LojaDeRoupa& l) { l.SelecionarEstiloSkin(4); });
    naLoja([](LojaDeRoupa& l) { l.SelecionarRoupaPersonagem(6); });
    EXPECT_EQ(marcas(leo), std::vector<std::string>{Estilo(leo, 2)});
    EXPECT_EQ(paineisDeEstilo(leo), std::vector<std::string>{PainelEstilo(leo, 2)});
    EXPECT_EQ(malhaMostrada(), Malha(leo, 4));
    EXPECT_EQ(texturaMostrada(), Textura(leo, 4, 6));
    EXPECT_TRUE(visivel("BntUsarSkin"));
}

// Covers a negative id, 7 just past the last playable character, 99 just before the first NPC, and
// 1 << 30, a large value that still fits in a 32-bit int.
INSTANTIATE_TEST_SUITE_P(LojaRoupa, IdsSemPainel,
                         ::testing::Values(Fora{"Negative", -1}, Fora{"PastTheCharacters", 7},
                                           Fora{"BetweenTheNpcs", 99}, Fora{"Huge", 1 << 30}),
                         [](const auto& info) { return std::string(info.param.caso); });

// The picks go straight to the component instead of through style and clothes buttons. They must
// still dress the preview and be saved under id 100, as for a playable character.
TEST_F(LojaRoupa, TheNpcsHaveAPanelOnlyAndStillDressThePreview) {
    abrirMenuCom(100);
    tocar("BntLojaRoupa");
    EXPECT_EQ(paineisDaLoja(), std::vector<std::string>{"Edilsom"});
    naLoja([](LojaDeRoupa& l) { l.SelecionarEstiloSkin(1); });
    naLoja([](LojaDeRoupa& l) { l.SelecionarRoupaPersonagem(2); });
    EXPECT_EQ(malhaMostrada(), Malha(FichaDe(100), 1));
    EXPECT_EQ(texturaMostrada(), Textura(FichaDe(100), 1, 2));
    EXPECT_EQ(skinSalva(100), 1);
    EXPECT_EQ(roupaSalva(100, 1), 2);
}

// Valid styles are 0 to 4, so -1 and 5 are the nearest values outside. Style 2 is opened first to
// give the invalid choice a mark and a panel to switch off.
TEST_F(LojaRoupa, AStyleOutsideTheFiveOpensNothingButIsKept) {
    const Ficha& wilson = FichaDe(4);
    abrirMenuCom(4);
    tocar("BntLojaRoupa");
    tocar(Estilo(wilson, 2));
    for (int estilo : {-1, 5}) {
        naLoja([estilo](LojaDeRoupa& l) { l.SelecionarEstiloSkin(estilo); });
        EXPECT_TRUE(marcas(wilson).empty()) << estilo;
        EXPECT_TRUE(paineisDeEstilo(wilson).empty()) << estilo;
        // The number is kept as given, not clamped to the valid range; the check runs inside the
        // call because the field belongs to the store component.
        naLoja([estilo](LojaDeRoupa& l) { EXPECT_EQ(l.EstiloEscolhido, estilo); });
    }
}

}  // namespace
