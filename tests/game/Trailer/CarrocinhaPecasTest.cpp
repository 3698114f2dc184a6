// The trailer's customisation: every pick survives a restart of the real store, a
// stored pick the trailer does not have, the "no sound system" box, the LED kit and
// its colour cycle.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/World.h"
#include "game/Persistence/SaveController.h"
#include "game/Workshop/ColorPicker.h"
#include "game/Workshop/OficinaCarretinha.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "support/Telefone.h"
#include "support/TempFolder.h"
#include "CarretinhaFixture.h"

namespace {

using engine::Color;
using garagem_test::Carretinha;
using garagem_test::CriarCarretinha;
using garagem_test::Telefone;

// The two colours differ, so a wheel colour stored or shown in place of the LED colour fails the
// checks.
constexpr Color kCorRoda{0.1f, 0.6f, 0.3f, 1};
constexpr Color kCorLed{0, 0, 1, 1};

// Makes a colour panel for the trailer: true ties it to the wheel paint, false to the LED colour,
// and exactly one of the two flags is set. The scene made here keeps the component, so the
// returned reference lasts beyond this function's own scope.
game::ColorPicker& Painel(engine::World& mundo, bool roda) {
    engine::World::Scope scope(mundo);
    auto& p = mundo.scenes()
                  .create(roda ? "PainelCorRodaCarretinha" : "PainelCorLedCarretinha")
                  .addComponent<game::ColorPicker>();
    p.carretinha = true;
    p.corRodaCarretinha = roda;
    p.corLedSomCarretinha = !roda;
    return p;
}

// Runs two phones one after the other on the same database file. The first makes the picks and is
// destroyed at the end of its block; the second starts with a new trailer, which can know those
// picks just from the file. The folder is declared first and so is removed last, after both phones
// are gone.
TEST(CarrocinhaPecas, EveryTrailerPickSurvivesARestartOfTheStore) {
    garagem_test::TempFolder pasta;
    // Each call opens a new store object on the same path, so nothing held in memory passes from
    // one phone to the other.
    auto abrir = [&] { return std::make_unique<platform::SqliteKeyValueStore>(pasta.path() / "prefs.db"); };
    {
        Telefone telefone(abrir());
        Carretinha t = CriarCarretinha(telefone.mundo());
        engine::World::Scope scope(telefone.mundo());
        auto& oficina = telefone.mundo().scenes().create("OficinaCarretinha").addComponent<game::OficinaCarretinha>();
        auto& aro = telefone.mundo().scenes().create("Aro").addComponent<engine::Slider>();
        oficina.aroTamanhoCarro = aro;
        game::ColorPicker& roda = Painel(telefone.mundo(), true);
        game::ColorPicker& led = Painel(telefone.mundo(), false);
        // Lets the new components start before the picks are made.
        telefone.frames(2);

        oficina.MudarRoda(2);
        // The rim size call takes no argument, so the slider has to hold 0.7 before it is made.
        aro.setValue(0.7f);
        oficina.TamanhoAroCarretinha();
        oficina.MudarMetalicRoda(0.9f);
        oficina.MudarSmoothnes(0.2f);
        oficina.MudarSom(2);
        oficina.InstalarLedSom(true);
        // Four different numbers, so that two parts sharing or swapping a key would show the wrong
        // texture after the restart.
        t.c->MudarTexturaSomCarretinha(7, "CorCaixa");
        t.c->MudarTexturaSomCarretinha(8, "CorCorneta");
        t.c->MudarTexturaSomCarretinha(9, "CorTwister");
        t.c->MudarTexturaSomCarretinha(3, "AltoFalante");
        roda.CurrentColor(kCorRoda);
        led.CurrentColor(kCorLed);
        game::SaveController& s = telefone.save();
        // The tyre size goes straight into the save, without a workshop call, and is read back the
        // same way at the end of the test.
        s.SetPecaCarretinha(1, s.PecaCarretinha.tamanhoRoda, 5);
    }

    Telefone telefone(abrir());
    Carretinha t = CriarCarretinha(telefone.mundo());
    // The trailer reads its stored picks while it starts, so nothing can be checked before these
    // frames have run.
    telefone.frames(2);
    engine::World::Scope scope(telefone.mundo());
    const game::Carrocinha& c = *t.c;

    EXPECT_EQ(c.rodaSelecionada, 2);
    // On both sides model 2 has to show and the others have to be hidden, which also catches a
    // default model left on beside the stored one.
    for (int lado = 0; lado < 2; ++lado)
        for (int i = 0; i < garagem_test::kModelosRoda; ++i)
            EXPECT_EQ(t.modelos(lado).child(static_cast<std::size_t>(i)).gameObject().activeSelf(), i == 2);
    const engine::Material* pintura = t.material(*c.skineedMeshRendererRodas[1], game::Carrocinha::kMaterialCorRoda);
    ASSERT_NE(pintura, nullptr);
    EXPECT_EQ(pintura->color(), kCorRoda);
    EXPECT_FLOAT_EQ(pintura->getFloat("_Metallic"), 0.9f);
    EXPECT_FLOAT_EQ(pintura->getFloat("_Glossiness"), 0.2f);
    // The one stored rim size has to reach the animators of both wheels.
    EXPECT_FLOAT_EQ(c.flAnimator->getFloat("aro"), 0.7f);
    EXPECT_FLOAT_EQ(c.frAnimator->getFloat("aro"), 0.7f);

    EXPECT_EQ(c.somSelecionado, 2);
    EXPECT_TRUE(t.caixa(2).activeSelf());
    EXPECT_FALSE(t.caixa(1).activeSelf());
    struct Textura {
        const char* material;
        const char* referencia;
    } texturas[] = {{"CorCaixa (Instance)", "som/7"},
                    {"CorCorneta (Instance)", "som/8"},
                    {"CorTwister (Instance)", "som/9"},
                    {"AltoFalante (Instance)", "cone/3"}};
    // The first three parts take their picture from the "som" list and the speaker cone from
    // "cone", so number 7 is expected as "som/7" and number 3 as "cone/3". The null checks stop
    // the test before a missing material is read.
    for (const Textura& x : texturas) {
        const engine::Material* m = t.material(t.pecas(2), x.material);
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->mainTexture(), nullptr) << x.material;
        EXPECT_EQ(m->mainTexture()->reference, x.referencia) << x.material;
    }

    // The LED kit shows in two places, the strip's material and the point light, and both have to
    // be on in the stored colour.
    EXPECT_TRUE(c.ledSomCarretinhaInstalado);
    EXPECT_TRUE(t.fita(2).enabled());
    EXPECT_EQ(t.fita(2).material(0).color(), kCorLed);
    EXPECT_TRUE(t.luz(2).enabled());
    EXPECT_EQ(t.luz(2).color, kCorLed);
    EXPECT_EQ(telefone.save().GetPecaCarretinha(1, telefone.save().PecaCarretinha.tamanhoRoda), 5);
}

// The phone's store, noting every key written to it.
class StoreAnotado : public platform::KeyValueStore {
public:
    using KeyValueStore::getFloat;
    using KeyValueStore::getInt;
    using KeyValueStore::getText;

    // Reads go straight to the inner store and are not noted, so a trailer may look a key up
    // without it counting as a write.
    std::optional<std::int32_t> getInt(const std::string& key) const override { return dentro_.getInt(key); }
    std::optional<float> getFloat(const std::string& key) const override { return dentro_.getFloat(key); }
    std::optional<std::string> getText(const std::string& key) const override { return dentro_.getText(key); }
    // The key is noted even when the value is the one already stored, which is how a needless
    // write back can be noticed.
    void setInt(const std::string& key, std::int32_t value) override {
        escritas.insert(key);
        dentro_.setInt(key, value);
    }
    void setFloat(const std::string& key, float value) override {
        escritas.insert(key);
        dentro_.setFloat(key, value);
    }
    void setText(const std::string& key, const std::string& value) override {
        escritas.insert(key);
        dentro_.setText(key, value);
    }
    bool has(const std::string& key) const override { return dentro_.has(key); }
    // Removals are not noted in the set of written keys.
    void remove(const std::string& key) override { dentro_.remove(key); }
    void removeAll() override { dentro_.removeAll(); }
    std::vector<platform::StoreEntry> entries() const override { return dentro_.entries(); }

    // A set, so writing a key twice leaves one entry. The tests clear it after their own set-up
    // and then ask whether a given key has appeared.
    std::set<std::string> escritas;

private:
    platform::MemoryKeyValueStore dentro_;
};

// Which of the wheel models show on that side (0 left, 1 right), one flag a model.
std::vector<bool> Modelos(const Carretinha& t, int lado) {
    std::vector<bool> mostrados;
    // Stops before the child at index kModelosRoda, which is the tyre and not a wheel model.
    for (int i = 0; i < garagem_test::kModelosRoda; ++i)
        mostrados.push_back(t.modelos(lado).child(static_cast<std::size_t>(i)).gameObject().activeSelf());
    return mostrados;
}

std::vector<bool> Caixas(const Carretinha& t) {
    std::vector<bool> mostradas;
    // Runs up to and including kCaixas because entry 0 stands for "no sound system": three boxes
    // give four flags.
    for (int i = 0; i <= garagem_test::kCaixas; ++i) mostradas.push_back(t.caixa(i).activeSelf());
    return mostradas;
}

// A missing material or texture gives an empty text, so the comparison fails with a readable
// message instead of reading through null.
std::string Textura(const Carretinha& t, int caixa, const std::string& material) {
    const engine::Material* m = t.material(t.pecas(caixa), material);
    return m && m->mainTexture() ? m->mainTexture()->reference : "";
}

// A pick the trailer does not have: from another trailer, an older build or a hand.
struct Desconhecido {
    const char* nome;
    // The key as it stands in the store, so a test can plant or look for a value without going
    // through the save controller.
    const char* chave;
    int valor;
    // Asked of the started trailer: it shows the default.
    std::function<void(const Carretinha&)> mostraOPadrao;
    // The same pick asked of the trailer's own operation.
    std::function<void(game::Carrocinha&, int)> escolher;
};

// The default wheel: the first model alone on both sides, and the trailer's own selection at 0.
// Checking both catches a refused number that is kept in the field while the models look right.
void SoOPrimeiroModelo(const Carretinha& t) {
    for (int lado = 0; lado < 2; ++lado) EXPECT_EQ(Modelos(t, lado), std::vector<bool>({true, false, false})) << lado;
    EXPECT_EQ(t.c->rodaSelecionada, 0);
}

// The default sound: entry 0 shows, the three boxes are hidden and the selection is 0.
void SemSom(const Carretinha& t) {
    EXPECT_EQ(Caixas(t), std::vector<bool>({true, false, false, false}));
    EXPECT_EQ(t.c->somSelecionado, 0);
}

// Each row gives a number outside the range, the check for the default and the operation that
// would pick it. The value kModelosRoda is the closest miss: a child exists at that index, but it
// is the tyre, so a check against the child count would let it through. The texture rows look at
// box 1, whose parts the trailer uses while no sound system is chosen. The default box texture is
// "som/5", not the first number.
const Desconhecido kDesconhecidos[] = {
    {"wheel model past the last", "roda_carretinha1", 9, SoOPrimeiroModelo,
     [](game::Carrocinha& c, int v) { c.MudarRodaCarretinha(v); }},
    {"wheel model below the first", "roda_carretinha1", -1, SoOPrimeiroModelo,
     [](game::Carrocinha& c, int v) { c.MudarRodaCarretinha(v); }},
    {"the tyre's place among the models", "roda_carretinha1", garagem_test::kModelosRoda, SoOPrimeiroModelo,
     [](game::Carrocinha& c, int v) { c.MudarRodaCarretinha(v); }},
    {"sound system past the last", "som_carretinha1", 9, SemSom,
     [](game::Carrocinha& c, int v) { c.MudarSomCarretinha(v); }},
    {"sound system below none", "som_carretinha1", -1, SemSom,
     [](game::Carrocinha& c, int v) { c.MudarSomCarretinha(v); }},
    {"box texture past its list", "TexturaCaixaSomCarretinha1", 10,
     [](const Carretinha& t) { EXPECT_EQ(Textura(t, 1, "CorCaixa (Instance)"), "som/5"); },
     [](game::Carrocinha& c, int v) { c.MudarTexturaSomCarretinha(v, "CorCaixa"); }},
    {"cone texture past its list", "TexturaAltoFalanteSomCarretinha1", 5,
     [](const Carretinha& t) { EXPECT_EQ(Textura(t, 1, "AltoFalante (Instance)"), "cone/0"); },
     [](game::Carrocinha& c, int v) { c.MudarTexturaSomCarretinha(v, "AltoFalante"); }},
};

// Plants the unknown number before the phone exists, so the trailer meets it while starting. The
// default has to show while the stored number stays untouched: falling back is a matter of display
// and does not overwrite the save.
TEST(CarrocinhaPecas, AStoredPickTheTrailerLacksShowsTheDefaultAndStaysStoredAsItIs) {
    for (const Desconhecido& d : kDesconhecidos) {
        SCOPED_TRACE(d.nome);
        auto store = std::make_unique<StoreAnotado>();
        // Taken before the pointer is moved: the move hands over ownership but leaves the store
        // where it is, so the reference stays good while the phone lives.
        StoreAnotado& anotado = *store;
        anotado.setInt(d.chave, d.valor);
        // Planting the number was itself noted as a write and has to be forgotten before the
        // trailer starts.
        anotado.escritas.clear();
        Telefone telefone(std::move(store));
        Carretinha t = CriarCarretinha(telefone.mundo());
        telefone.frames(2);
        engine::World::Scope scope(telefone.mundo());

        d.mostraOPadrao(t);
        // The fallback -99 appears in no row, so a key that had been deleted would fail here too.
        EXPECT_EQ(anotado.getInt(d.chave, -99), d.valor);
        EXPECT_EQ(anotado.escritas.count(d.chave), 0u) << "written back at start";
    }
}

// The same numbers, now asked of a running trailer over an empty store. A refusal has to leave
// both the look and the store as they were.
TEST(CarrocinhaPecas, AnUnknownPickIsRefusedAndTheTrailerKeepsItsOwn) {
    for (const Desconhecido& d : kDesconhecidos) {
        SCOPED_TRACE(d.nome);
        auto store = std::make_unique<StoreAnotado>();
        StoreAnotado& anotado = *store;
        Telefone telefone(std::move(store));
        Carretinha t = CriarCarretinha(telefone.mundo());
        telefone.frames(2);
        engine::World::Scope scope(telefone.mundo());
        // Drops the keys written during the start, so what follows counts just the writes of the
        // refused pick.
        anotado.escritas.clear();

        d.escolher(*t.c, d.valor);
        d.mostraOPadrao(t);
        // The store began empty, so this also shows that starting the trailer did not save a
        // default under the key.
        EXPECT_FALSE(anotado.has(d.chave));
        EXPECT_EQ(anotado.escritas.count(d.chave), 0u);
    }
}

// Starts with box 3 fitted and then picks 0. The trailer's LED, light and box references have to
// move to box 1, whose box object is hidden, and not stay on box 3 or become null. The loop runs
// with and without the LED kit.
TEST(CarrocinhaPecas, NoSoundSystemHidesEveryBoxButKeepsTheFirstBoxsLeds) {
    for (bool kit : {true, false}) {
        SCOPED_TRACE(kit ? "LED kit fitted" : "no LED kit");
        Telefone telefone;
        {
            // Stored before the trailer is created, because it takes its picks from the save when
            // it starts.
            game::SaveController& s = telefone.save();
            s.SetPecaCarretinha(1, s.PecaCarretinha.som, 3);
            s.SetPecaCarretinhaBoll(1, s.PecaCarretinha.ledSom, kit);
            s.SetCorCarretinha(1, s.CoresPecaCarretinha.ledSom, kCorLed);
        }
        Carretinha t = CriarCarretinha(telefone.mundo());
        telefone.frames(2);
        engine::World::Scope scope(telefone.mundo());
        t.c->MudarSomCarretinha(0);

        EXPECT_TRUE(t.caixa(0).activeSelf());
        for (int i = 1; i <= garagem_test::kCaixas; ++i) EXPECT_FALSE(t.caixa(i).activeSelf()) << i;
        // Compares addresses: the trailer has to point at the very parts of box 1, not at others
        // that look the same.
        EXPECT_EQ(t.c->ledsSomMeshRender.get(), &t.fita(1));
        EXPECT_EQ(t.c->LedSom_PointLight.get(), &t.luz(1));
        EXPECT_EQ(t.c->caixaDeSomCarretinha.get(), &t.pecas(1));
        EXPECT_EQ(t.fita(1).enabled(), kit);
        // The LED colour is stored in both runs, yet without the kit the strip and the light have
        // to be black.
        EXPECT_EQ(t.fita(1).material(0).color(), kit ? kCorLed : Color::black());
        EXPECT_EQ(t.luz(1).enabled(), kit);
        EXPECT_EQ(t.luz(1).color, kit ? kCorLed : Color::black());
        // No frame has run since the pick, so the save has to happen inside the call itself.
        EXPECT_EQ(telefone.save().GetPecaCarretinha(1, telefone.save().PecaCarretinha.som), 0) << "stored at once";
    }
}

// The cycle changes the shown colour but must leave the stored one alone, since switching it off
// has to bring that colour back.
TEST(CarrocinhaPecas, TheColourCycleOffBringsBackTheStoredLedColour) {
    Telefone telefone;
    {
        game::SaveController& s = telefone.save();
        s.SetPecaCarretinha(1, s.PecaCarretinha.som, 1);
        s.SetPecaCarretinhaBoll(1, s.PecaCarretinha.ledSom, true);
        s.SetCorCarretinha(1, s.CoresPecaCarretinha.ledSom, kCorLed);
    }
    Carretinha t = CriarCarretinha(telefone.mundo());
    telefone.frames(2);
    {
        engine::World::Scope scope(telefone.mundo());
        t.c->LedRGBOnOff();
    }
    telefone.frames(30);
    engine::World::Scope scope(telefone.mundo());
    // After 30 frames the colour has to have left the stored blue, and the strip and the light
    // have to carry the same value as the field.
    EXPECT_NE(t.c->corLedSom, kCorLed) << "cycling through the gradient";
    EXPECT_EQ(t.fita(1).material(0).color(), t.c->corLedSom);
    EXPECT_EQ(t.luz(1).color, t.c->corLedSom);

    // The second call switches the cycle off, and the stored colour has to be back at once, before
    // another frame runs.
    t.c->LedRGBOnOff();
    EXPECT_EQ(t.c->corLedSom, kCorLed);
    EXPECT_EQ(t.fita(1).material(0).color(), kCorLed);
    EXPECT_EQ(t.luz(1).color, kCorLed);
    // Further frames would move the colour again if the cycle were still running.
    telefone.frames(10);
    EXPECT_EQ(t.fita(1).material(0).color(), kCorLed) << "the cycle has stopped";
}

}  // namespace
