/*
 * Builds the sound-box catalogue on top of the complete-model one and fills a phone's store
 * through a menu car that exists just for the write. carroMenu then makes the car a test works on.
 */
#include "CatalogoCaixas.h"

#include "CarroPartesFixture.h"
#include "engine/GameObject.h"

namespace garagem_test {

scenes::Catalogo CatalogoComCaixas() {
    scenes::Catalogo c = CatalogoComCarroCompleto();
    c.caixasSom = {
        {"SemSom", true, false, false, false, false},
        {"CaixaDupla", false, true, true, false, true},
        {"CaixaTrio", false, true, true, true, true},
    };
    for (scenes::ModeloCarro& m : c.carros) m.portaMalaAbafaSom = m.idCarro == 3;
    return c;
}

void Guardar(Telefone& telefone, int idCarro, const std::function<void(game::SaveController&)>& escrever) {
    engine::World::Scope scope(telefone.mundo());
    game::Carro& menu = telefone.criarCarroMenu(idCarro);
    escrever(telefone.save());
    telefone.mundo().destroy(menu.gameObject());
    // Steps the world once past the destroy, so the test goes on after that frame.
    telefone.frames();
}

game::Carro& TelefoneCaixas::carroMenu(int idCarro) {
    game::Carro& carro = telefone.criarCarroMenu(idCarro);
    telefone.segundos(0.5);
    return carro;
}

}  // namespace garagem_test
