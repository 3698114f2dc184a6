#pragma once
// Tags that cars and characters set on themselves and that triggers test.

namespace game::tags {

inline constexpr const char* kMeuCarro = "MeuCarro";
inline constexpr const char* kCarroDosOutros = "CarroDosOutros";
inline constexpr const char* kColisorCarro = "ColisorCarro";
inline constexpr const char* kColisorCarroOther = "ColisorCarroOther";
inline constexpr const char* kPostoCombustivel = "PostoCombustivel";

}  // namespace game::tags
