/*
 * Downloads the news text and the latest version number, shows the first and opens the update
 * panel when the second is higher than the running version. awake must run before start, because
 * it fills in the addresses that start requests. Both replies pass through TextoSeguro before they
 * are used.
 */
#include "game/Menu/NewsFeed.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "net/WireUtf8.h"
#include "platform/Application.h"
#include "platform/WebText.h"

namespace game {

void NewsFeed::awake() {
    auto* app = world().service<platform::Application>();
    if (!app || identificadorLoja.empty() || app->identifier() != identificadorLoja) return;
    myNewsURL = kNoticiasAndroid;
    versionUrl = kVersaoAndroid;
}

void NewsFeed::start() {
    if (newsFeed) newsFeed->richText = false;
    auto* web = world().service<platform::WebText>();
    if (!web || myNewsURL.empty()) {
        if (newsFeed) newsFeed->text = noNewsText;
        return;
    }
    // The callbacks capture a Ref instead of the raw pointer, so a reply that arrives after the
    // component is gone is dropped.
    engine::Ref<NewsFeed> self(this);
    web->get(myNewsURL, [self](platform::WebTextResponse resposta) {
        if (NewsFeed* n = self.get()) n->MostrarNoticias(resposta);
    });
    web->get(versionUrl, [self](platform::WebTextResponse resposta) {
        if (NewsFeed* n = self.get()) n->CompararVersao(resposta);
    });
}

std::string NewsFeed::TextoSeguro(const platform::WebTextResponse& resposta) {
    if (!resposta.ok || !net::wire::isValidUtf8(resposta.text)) return {};
    std::string texto;
    texto.reserve(resposta.text.size());
    for (char c : resposta.text) {
        const auto u = static_cast<unsigned char>(c);
        // The unsigned cast keeps bytes from 0x80 up, which a signed char would make negative and
        // so drop. The two bytes of "é", 0xC3 0xA9, both survive, while a carriage return (0x0D)
        // is removed.
        if ((u >= 0x20 && u != 0x7F) || c == '\n' || c == '\t') texto += c;
    }
    const bool soBrancos =
        std::all_of(texto.begin(), texto.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
    return soBrancos ? std::string() : texto;
}

void NewsFeed::MostrarNoticias(const platform::WebTextResponse& resposta) {
    std::string texto = TextoSeguro(resposta);
    if (texto.empty()) {
        if (newsFeed) newsFeed->text = noNewsText;
        return;
    }
    myText = std::move(texto);
    if (newsFeed) {
        // With rich text off, markup in the download appears as ordinary characters.
        newsFeed->richText = false;
        newsFeed->text = myText;
    }
}

void NewsFeed::CompararVersao(const platform::WebTextResponse& resposta) {
    const std::string texto = TextoSeguro(resposta);
    if (texto.empty()) return;
    auto* app = world().service<platform::Application>();
    versionAppCloud = VersaoApp::Ler(texto);
    versionAppLocal = app ? VersaoApp::Ler(app->version()) : std::nullopt;
    // If either version is missing, or both are equal, the panel stays as it was.
    if (versionAppCloud && versionAppLocal && *versionAppLocal < *versionAppCloud && painelAttJogo)
        painelAttJogo->setActive(true);
}

}  // namespace game
