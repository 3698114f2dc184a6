#pragma once
// The phone's ad SDKs (scripted stand-ins: no ad network is ever called), its
// network reachability, screen, drive-package settings and file picker, whose
// dialog answers with the music file of the content folder in use.

namespace engine {
class World;
}

namespace scenes {

struct ConteudoJogo;

void PrepararAnuncios(engine::World& mundo, const ConteudoJogo& conteudo);

}  // namespace scenes
