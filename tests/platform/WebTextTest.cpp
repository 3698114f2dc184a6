// Text over HTTP against a loopback server: completion on the main thread in a
// later frame, the size cap, the timeout, addresses that are not requested.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/World.h"
#include "platform/WebText.h"
#include "support/ServidorHttpLocal.h"

namespace {

using garagem_test::ServidorHttpLocal;
using platform::WebText;
using platform::WebTextResponse;
using Resposta = ServidorHttpLocal::Resposta;

// The world and the server live in the fixture, while each test owns its WebText as a local, so
// the service is destroyed before the world it was built on.
class Web : public ::testing::Test {
protected:
    // The 1024-byte cap is the number the body-size cases are built around: 1024 bytes must pass
    // and 1025 must fail. The default timeout of 5 seconds is shorter than the 10 seconds esperar
    // allows, so a request that hangs should fail by its own limit first.
    std::unique_ptr<WebText> web(std::string host, std::chrono::milliseconds limite = std::chrono::seconds(5)) {
        WebText::Settings s;
        s.host = std::move(host);
        s.maxBytes = 1024;
        s.timeout = limite;
        return std::make_unique<WebText>(mundo, s);
    }
    // Frames until every request has completed, bounded in wall time.
    void esperar(WebText& w) {
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Ticking the world is part of the wait, since completions arrive during frames; sleeping
        // alone would not bring them. The short sleep gives the network time without spinning.
        while (w.pending() > 0 && std::chrono::steady_clock::now() < fim) {
            mundo.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion here returns from this helper only, so the tests still check for
        // themselves that a response arrived.
        ASSERT_EQ(w.pending(), 0u);
    }

    engine::World mundo;
    ServidorHttpLocal servidor;
};

struct Caso {
    const char* nome;
    Resposta resposta;
    bool ok;
    std::string texto;
};

// Web is already a gtest fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class WebCasos : public Web, public ::testing::WithParamInterface<Caso> {};

TEST_P(WebCasos, AnswerOnlyACompleteBodyWithStatus200WithinTheCap) {
    servidor.servir("/a.txt", GetParam().resposta);
    auto w = web(servidor.host());
    // The optional separates a callback that never ran from one that reported a failure.
    std::optional<WebTextResponse> resposta;
    w->get("/a.txt", [&](WebTextResponse r) { resposta = std::move(r); });
    esperar(*w);
    ASSERT_TRUE(resposta);
    EXPECT_EQ(resposta->ok, GetParam().ok) << resposta->error;
    // A refused answer must also carry no text: the 404 case serves "no" and expects an empty
    // string.
    EXPECT_EQ(resposta->text, GetParam().texto);
}

// GCC 12 at -O3 sees the name generator's copy of a case's strings as uninitialised
// (a false positive inside the test framework's generated code).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
INSTANTIATE_TEST_SUITE_P(Web, WebCasos,
                         ::testing::Values(Caso{"Body", {200, "linha 1\nlinha 2"}, true, "linha 1\nlinha 2"},
                                           Caso{"EmptyBody", {200, ""}, true, ""},
                                           Caso{"AtTheCap", {200, std::string(1024, 'x')}, true, std::string(1024, 'x')},
                                           Caso{"OverTheCap", {200, std::string(1025, 'x')}, false, ""},
                                           Caso{"OverTheCapWithoutLength", {200, std::string(4096, 'x'), false}, false, ""},
                                           Caso{"NotFound", {404, "no"}, false, ""},
                                           Caso{"ServerError", {503, "busy"}, false, ""}),
                         [](const auto& info) { return std::string(info.param.nome); });
#pragma GCC diagnostic pop

TEST_F(Web, CompletesOnTheMainThreadInALaterFrameWithoutBlockingOne) {
    // The 300 ms delay is longer than the 200 ms allowed for one tick below, so a tick that waited
    // for the answer would fail the test.
    servidor.servir("/lento.txt", {200, "enfim", true, std::chrono::milliseconds(300)});
    auto w = web(servidor.host());
    const std::thread::id principal = std::this_thread::get_id();
    // The start value of -1 makes the later frame comparison fail if the callback never runs.
    std::int64_t frameDoPedido = mundo.clock().frameCount(), frameDaResposta = -1;
    std::thread::id onde;
    w->get("/lento.txt", [&](WebTextResponse) {
        frameDaResposta = mundo.clock().frameCount();
        onde = std::this_thread::get_id();
    });
    const auto antes = std::chrono::steady_clock::now();
    mundo.tick();
    EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::milliseconds(200));
    EXPECT_EQ(w->pending(), 1u);
    esperar(*w);
    EXPECT_GT(frameDaResposta, frameDoPedido + 1);
    EXPECT_EQ(onde, principal);
}

TEST_F(Web, ARequestPastTheTimeoutFails) {
    servidor.servir("/lento.txt", {200, "tarde", true, std::chrono::milliseconds(2000)});
    auto w = web(servidor.host(), std::chrono::milliseconds(200));
    std::optional<WebTextResponse> resposta;
    const auto antes = std::chrono::steady_clock::now();
    w->get("/lento.txt", [&](WebTextResponse r) { resposta = std::move(r); });
    esperar(*w);
    // The answer would come after 2000 ms and the limit is 200 ms, so finishing under 1500 ms
    // shows that the timeout ended the request, not the server.
    EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::milliseconds(1500));
    ASSERT_TRUE(resposta);
    EXPECT_FALSE(resposta->ok);
}

TEST_F(Web, AnUnreachableHostFails) {
    auto w = web(ServidorHttpLocal::hostSemServidor());
    std::optional<WebTextResponse> resposta;
    w->get("/a.txt", [&](WebTextResponse r) { resposta = std::move(r); });
    esperar(*w);
    ASSERT_TRUE(resposta);
    EXPECT_FALSE(resposta->ok);
}

TEST_F(Web, PathsAndHostsThatAreNotPlainAddressesAreNeverRequested) {
    servidor.servir("/a.txt", {200, "x"});
    // In turn: no leading slash, a query, a parent segment, a space, a fragment, a line break that
    // would start another header line, a double slash that can be read as a host, and an empty
    // path.
    for (const char* caminho : {"a.txt", "/a.txt?x=1", "/../a", "/a b", "/a#b", "/a\r\nHost: outro", "//outro/a", ""}) {
        auto w = web(servidor.host());
        std::optional<WebTextResponse> resposta;
        w->get(caminho, [&](WebTextResponse r) { resposta = std::move(r); });
        esperar(*w);
        ASSERT_TRUE(resposta) << caminho;
        EXPECT_FALSE(resposta->ok) << caminho;
    }
    // These have another scheme, no scheme, no host name, a path after the host, or a space in it.
    for (const char* host : {"ftp://127.0.0.1", "file:///etc", "127.0.0.1", "http://", "http://a/b", "http://a b"}) {
        auto w = web(host);
        std::optional<WebTextResponse> resposta;
        w->get("/a.txt", [&](WebTextResponse r) { resposta = std::move(r); });
        esperar(*w);
        ASSERT_TRUE(resposta) << host;
        EXPECT_FALSE(resposta->ok) << host;
    }
    // A 404 would also give ok == false, so the request count is what shows that the paths were
    // refused before anything was sent.
    EXPECT_EQ(servidor.pedidos(), 0);
}

TEST_F(Web, ACompletionIsDroppedWhenTheServiceGoesFirst) {
    servidor.servir("/lento.txt", {200, "x", true, std::chrono::milliseconds(100)});
    // Declared outside the inner block, so the flag outlives the service whose callback refers to
    // it.
    bool chamado = false;
    {
        auto w = web(servidor.host());
        w->get("/lento.txt", [&](WebTextResponse) { chamado = true; });
    }
    mundo.runFrames(3);
    EXPECT_FALSE(chamado);
}

}  // namespace
