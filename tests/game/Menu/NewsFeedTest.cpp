// The news and version files, fetched over HTTP from a loopback server by the
// menu scene's NewsFeed, and the version numbers they are compared as.

#include <gtest/gtest.h>

#include <thread>

#include "engine/GameObject.h"
#include "game/Menu/NewsFeed.h"
#include "game/Menu/VersaoApp.h"
#include "platform/WebText.h"
#include "support/ServidorHttpLocal.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::NewsFeed;
using game::VersaoApp;
using garagem_test::ServidorHttpLocal;
using Resposta = ServidorHttpLocal::Resposta;

// The server answers under these two paths, so they must match the ones NewsFeed asks for.
constexpr const char* kNoticias = "/AssetsGames/NewsGames/ZunoNews.txt";
constexpr const char* kVersao = "/AssetsGames/VersionApps/ZunoVersionAndroid.txt";

// One pair of server answers with the local version, and what the menu must then show. The news
// text and the update panel are judged separately, so one may fail while the other works.
struct Caso {
    const char* nome;
    Resposta noticias;
    Resposta versao;
    const char* versaoLocal;
    std::string mostrado;  // empty: the no-news text
    bool painel;
};

class Noticias : public ::testing::TestWithParam<Caso> {};

// Runs frames until no request is pending. The loop waits in real time because the answers come
// over a socket, and the short sleep gives the server a chance to run. After ten seconds it gives
// up, so a stuck request ends in a failed check instead of a hang.
NewsFeed& AbrirMenuEEsperar(garagem_test::TelefoneConteudo& telefone) {
    telefone.abrirMenu();
    auto* web = telefone.mundo().service<platform::WebText>();
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (web->pending() > 0 && std::chrono::steady_clock::now() < fim) {
        telefone.frames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return *telefone.objetoDoMenu("NewsFeed").getComponent<NewsFeed>();
}

TEST_P(Noticias, AreShownAsPlainTextAndANewerVersionShowsTheUpdatePanel) {
    const Caso& c = GetParam();
    ServidorHttpLocal servidor;
    servidor.servir(kNoticias, c.noticias);
    servidor.servir(kVersao, c.versao);
    scenes::OpcoesMenu opcoes = garagem_test::OpcoesTeste();
    // With buscador empty and the host set to the local server, the requests really travel over
    // HTTP.
    opcoes.buscador = {};
    opcoes.hostNoticias = servidor.host();
    opcoes.aplicativo.version = c.versaoLocal;
    // Declared after servidor, so the phone is destroyed first and its requests never outlive the
    // server.
    garagem_test::TelefoneConteudo telefone("telefone", opcoes);

    NewsFeed& news = AbrirMenuEEsperar(telefone);
    // Exactly one request per file: no repeats and no other download.
    EXPECT_EQ(servidor.pedidos(), 2);
    EXPECT_EQ(news.newsFeed->text, c.mostrado.empty() ? NewsFeed::kNoNewsText : c.mostrado);
    // Rich text stays off, so the tags in the first case appear as plain characters.
    EXPECT_FALSE(news.newsFeed->richText);
    EXPECT_EQ(news.painelAttJogo->activeSelf(), c.painel);
}

// 204,800 characters, a size that must be refused for the news and for the version alike.
const std::string kEnorme(200 * 1024, 'a');

// Versions compare by number, so 1.10 is newer than 1.9. An unreadable version on either side
// shows no panel. Refused news does not block the version check: the oversized text without a
// length still goes with a panel for 1.1. Control characters are dropped but the line feed is
// kept, and an error status discards the body, even "9.9".
INSTANTIATE_TEST_SUITE_P(
    Menu, Noticias,
    ::testing::Values(
        Caso{"NewerVersion", {200, "Carros <b>novos</b> <a href=\"x\">aqui</a>\n"}, {200, "1.1\n"}, "1.0",
             "Carros <b>novos</b> <a href=\"x\">aqui</a>\n", true},
        Caso{"EqualVersion", {200, "Novidades"}, {200, "1.0"}, "1.0", "Novidades", false},
        Caso{"TenIsAfterNine", {200, "Novidades"}, {200, "1.10"}, "1.9", "Novidades", true},
        Caso{"NineIsBeforeTen", {200, "Novidades"}, {200, "1.9"}, "1.10", "Novidades", false},
        Caso{"VersionNotANumber", {200, "Novidades"}, {200, "versao nova"}, "1.0", "Novidades", false},
        Caso{"LocalVersionNotANumber", {200, "Novidades"}, {200, "2.0"}, "1.0-beta", "Novidades", false},
        Caso{"EmptyNews", {200, ""}, {200, ""}, "1.0", "", false},
        Caso{"BlankNews", {200, " \n\t "}, {200, "1.0"}, "1.0", "", false},
        Caso{"NotUtf8", {200, "Not\xff\xfe\xc0\xaf" "cias"}, {200, "\xff"}, "1.0", "", false},
        Caso{"ControlCharacters", {200, "a\x1b[31mb\r\nc\x07"}, {200, "1.0"}, "1.0", "a[31mb\nc", false},
        Caso{"HugeWithLength", {200, kEnorme}, {200, kEnorme}, "1.0", "", false},
        Caso{"HugeWithoutLength", {200, kEnorme, false}, {200, "1.1"}, "1.0", "", true},
        Caso{"NotFound", {404, "Novidades"}, {500, "9.9"}, "1.0", "", false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(NoticiasSemServidor, AnUnreachableHostShowsTheNoNewsTextAndNoPanel) {
    scenes::OpcoesMenu opcoes = garagem_test::OpcoesTeste();
    opcoes.buscador = {};
    // Here the requests themselves fail, and they must still stop being pending or the wait would
    // run to its limit.
    opcoes.hostNoticias = ServidorHttpLocal::hostSemServidor();
    garagem_test::TelefoneConteudo telefone("telefone", opcoes);
    NewsFeed& news = AbrirMenuEEsperar(telefone);
    EXPECT_EQ(news.newsFeed->text, NewsFeed::kNoNewsText);
    EXPECT_FALSE(news.painelAttJogo->activeSelf());
}

TEST(NoticiasSemServidor, AnotherBuildsIdentifierDownloadsNothing) {
    ServidorHttpLocal servidor;
    scenes::OpcoesMenu opcoes = garagem_test::OpcoesTeste();
    opcoes.buscador = {};
    opcoes.hostNoticias = servidor.host();
    // With a different application identifier no address is set at all, so the server must count
    // zero requests.
    opcoes.aplicativo.identifier = "com.outro.jogo";
    garagem_test::TelefoneConteudo telefone("telefone", opcoes);
    NewsFeed& news = AbrirMenuEEsperar(telefone);
    EXPECT_EQ(servidor.pedidos(), 0);
    EXPECT_TRUE(news.myNewsURL.empty());
}

TEST(VersaoAppLer, TakesDottedWholeNumbersOnly) {
    // Outer white space and a byte order mark are skipped, and leading zeros are dropped, so
    // "007.1" gives 7 and 1. A part may have nine digits.
    const std::pair<const char*, std::vector<std::uint32_t>> validas[] = {
        {"1", {1}}, {"1.10", {1, 10}}, {" 2.0.3\r\n", {2, 0, 3}}, {"\xEF\xBB\xBF" "4.5", {4, 5}},
        {"007.1", {7, 1}}, {"999999999", {999999999}}};
    for (const auto& [texto, partes] : validas) {
        auto v = VersaoApp::Ler(texto);
        ASSERT_TRUE(v) << texto;
        EXPECT_EQ(v->partes(), partes) << texto;
    }
    // Refused as a whole, with no partial result: empty parts, signs, letters, inner spaces, a
    // ten-digit part, nine parts, and digits outside ASCII.
    for (const char* texto : {"", " ", "1,5", "1.", ".1", "1..2", "-1", "+1", "1.0a", "v1.0", "1 .0", "1e3",
                              "1000000000", "1.2.3.4.5.6.7.8.9", "0x10", "١.٢"})
        EXPECT_FALSE(VersaoApp::Ler(texto)) << texto;
}

TEST(VersaoAppLer, ComparesPartByPart) {
    // Dereferences without a check, so the texts passed to it must be valid versions.
    auto v = [](const char* t) { return *VersaoApp::Ler(t); };
    EXPECT_LT(v("1.9"), v("1.10"));
    EXPECT_LT(v("1.2"), v("1.2.1"));
    EXPECT_LT(v("9.99"), v("10"));
    // Missing parts count as zero, which makes "1", "1.0" and "1.0.0" equal while 1.2 stays below
    // 1.2.1.
    EXPECT_EQ(v("1.0"), v("1"));
    EXPECT_EQ(v("1.0.0"), v("1"));
    EXPECT_GT(v("2"), v("1.999"));
}

}  // namespace
