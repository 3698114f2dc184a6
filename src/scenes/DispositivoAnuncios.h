#pragma once
// The phone's ad SDKs (scripted stand-ins: no ad network is ever called), its
// network reachability, screen, drive-package settings and file picker, whose
// dialog answers with the shipped music file.

namespace engine {
class World;
}

namespace scenes {

struct ConteudoJogo;

inline constexpr const char* kMusicaDoPicker = GARAGEM_CONTENT_DIR "/musicas/batida.wav";

void PrepararAnuncios(engine::World& mundo, const ConteudoJogo& conteudo);

}  // namespace scenes
