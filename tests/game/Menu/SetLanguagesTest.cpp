// The start language: the device's when the table has it, else the stored Hindi
// or Malay choice, else the panel; and the table's codes as the content has them.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/Menu/SetLanguages.h"
#include "platform/Localisation.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::SetLanguages;
using platform::SystemLanguage;

// Each start is a new phone that finds the store as the last one left it.
class Idioma : public ::testing::Test {
protected:
    // The store is built anew from salvo and handed to a new phone, so nothing but the saved
    // integers passes from one start to the next. The menu must be open before the component is
    // looked up, and idiomas then points into the new phone.
    void iniciar(SystemLanguage sistema) {
        scenes::OpcoesMenu opcoes = garagem_test::OpcoesTeste();
        opcoes.aplicativo.systemLanguage = sistema;
        auto store = std::make_unique<platform::MemoryKeyValueStore>();
        for (const auto& [chave, valor] : salvo) store->setInt(chave, valor);
        telefone = std::make_unique<garagem_test::TelefoneConteudo>("telefone", opcoes, std::move(store));
        telefone->abrirMenu();
        idiomas = telefone->objetoDoMenu("SetLanguages").getComponent<SetLanguages>();
    }
    void escolher(int index) {
        engine::World::Scope scope(telefone->mundo());
        idiomas->SetLanguage(index);
        // Emptying the map first makes it mirror the store exactly, so a key that the choice did
        // not write is absent afterwards. Entries of other types are left out.
        salvo.clear();
        for (const auto& e : telefone->store().entries())
            if (const auto* n = std::get_if<std::int32_t>(&e.value)) salvo[e.key] = *n;
    }
    std::string atual() { return telefone->mundo().service<platform::Localisation>()->currentLanguage(); }
    std::string bandeira() { return idiomas->bntLanguage->image()->sprite->name; }
    bool painel() { return idiomas->painelEscolherIdioma->activeSelf(); }

    std::map<std::string, std::int32_t> salvo;
    std::unique_ptr<garagem_test::TelefoneConteudo> telefone;
    SetLanguages* idiomas = nullptr;
};

TEST_F(Idioma, APortugueseDeviceStartsInPortugueseWhateverIsStored) {
    // 12 is the Malay row, a choice that would count on a device whose language is not in the
    // table. Here the device's own language wins.
    salvo["idioma"] = 12;
    iniciar(SystemLanguage::Portuguese);
    EXPECT_EQ(atual(), "pt-br");
    EXPECT_EQ(bandeira(), "bandeiras/pt-br");
    EXPECT_FALSE(painel());
}

TEST_F(Idioma, AnUnknownDeviceLanguageAsksOnceForMalay) {
    iniciar(SystemLanguage::Korean);
    EXPECT_TRUE(painel());
    // English is in use behind the panel until a choice is made.
    EXPECT_EQ(atual(), "eng");
    escolher(12);
    EXPECT_EQ(atual(), "ms");
    EXPECT_EQ(salvo["idioma"], 12);
    iniciar(SystemLanguage::Korean);
    EXPECT_FALSE(painel());
    EXPECT_EQ(atual(), "ms");
    EXPECT_EQ(bandeira(), "bandeiras/ms");
}

TEST_F(Idioma, FrenchChosenOnSuchADeviceLastsOneRun) {
    iniciar(SystemLanguage::Unknown);
    escolher(3);
    EXPECT_EQ(atual(), "fr");
    EXPECT_EQ(bandeira(), "bandeiras/fr");
    // Unlike Malay, French is applied but not written under this key, so the next start has
    // nothing to go by and asks again.
    EXPECT_EQ(salvo.count("idioma"), 0u);
    iniciar(SystemLanguage::Unknown);
    EXPECT_TRUE(painel());
}

TEST_F(Idioma, AStoredIndexThatIsNoLanguageShowsThePanel) {
    // The values lie past the end of the table and below its start. Dutch has no row either, so
    // neither source yields a language and English stays.
    for (int guardado : {18, 99, -3}) {
        salvo["idioma"] = guardado;
        iniciar(SystemLanguage::Dutch);
        EXPECT_TRUE(painel()) << guardado;
        EXPECT_EQ(atual(), "eng");
    }
}

TEST_F(Idioma, AnIndexOutsideTheTableChangesNothing) {
    iniciar(SystemLanguage::German);
    // The content's own code for German is gr, so the codes cannot be assumed to be the usual
    // two-letter ones.
    EXPECT_EQ(atual(), "gr");
    for (int index : {-1, 18, 1000}) escolher(index);
    EXPECT_EQ(atual(), "gr");
    EXPECT_EQ(bandeira(), "bandeiras/gr");
}

TEST_F(Idioma, EveryDeviceLanguageOfTheTableSelectsItsRow) {
    for (int index = 0; index < SetLanguages::kIdiomas; ++index) {
        const SetLanguages::Idioma& linha = SetLanguages::Tabela(index);
        // Rows without a device language can be reached only by choice, so there is no start to
        // try for them.
        if (!linha.sistema) continue;
        iniciar(*linha.sistema);
        EXPECT_EQ(atual(), linha.codigo);
    }
}

TEST(IdiomaConteudo, TheTableHasAColumnForEveryCodeAndEveryKeyTheGameLooksUp) {
    const platform::LocalisationTable& tabela = garagem_test::ConteudoReal()->idiomas;
    std::vector<std::string> codigos;
    for (int index = 0; index < SetLanguages::kIdiomas; ++index) codigos.push_back(SetLanguages::Tabela(index).codigo);
    // Compares the order as well as the codes, so a column moved in the content fails here.
    EXPECT_EQ(tabela.languages, codigos);
    platform::Localisation localizacao(tabela);
    localizacao.load();
    for (const std::string& codigo : codigos) {
        // Stops at the first refused code, since texts read afterwards would belong to another
        // language. Below, a text equal to its own key counts as missing.
        ASSERT_TRUE(localizacao.setLanguage(codigo));
        for (const char* chave : {"txtEntrou", "txtSaiu", "txtConectando"})
            EXPECT_NE(localizacao.text(chave), chave) << codigo << " " << chave;
    }
}

}  // namespace
