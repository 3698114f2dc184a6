#pragma once
// Tags that cars and characters set on themselves and that triggers test.

namespace game::tags {

inline constexpr const char* kMeuCarro = "MeuCarro";
inline constexpr const char* kCarroDosOutros = "CarroDosOutros";
inline constexpr const char* kColisorCarro = "ColisorCarro";
inline constexpr const char* kColisorCarroOther = "ColisorCarroOther";
inline constexpr const char* kPostoCombustivel = "PostoCombustivel";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kPlayerOther = "PlayerOther";
inline constexpr const char* kCarretinha = "Carretinha";
inline constexpr const char* kCarroInteragir = "CarroInteragir";

}  // namespace game::tags
