#pragma once
// A car's loaded configuration as readable lines.

#include <string>

namespace game {
class Carro;
}

namespace app {

std::string DescribeCar(const game::Carro& carro);

}  // namespace app
