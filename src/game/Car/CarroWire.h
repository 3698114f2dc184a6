#pragma once
// The car's remote calls by wire name; peers rely on these exact spellings.

namespace game::wire {

inline constexpr const char* kColocarTexturaCarroNetwork = "ColocarTexturaCarroNetwork";
inline constexpr const char* kColocarDecalqueCarroNetwork = "ColocarDecalqueCarroNetwork";
inline constexpr const char* kMudarCorDecalqueCarroNetwork = "MudarCorDecalqueCarroNetwork";
inline constexpr const char* kMudarCorCarroNetwork = "MudarCorCarroNetwork";
inline constexpr const char* kMudarCorVidroNetwork = "MudarCorVidroNetwork";
inline constexpr const char* kMudarCorFarolAplicarNetwork = "MudarCorFarolAplicarNetwork";
inline constexpr const char* kMudarForroPortaFrenteNetwork = "MudarForroPortaFrenteNetwork";
inline constexpr const char* kMudarForroPortaTrasNetwork = "MudarForroPortaTrasNetwork";
inline constexpr const char* kMudarRodaCarroNetwork = "MudarRodaCarroNetwork";
inline constexpr const char* kMudarSomPortaMalaNetwork = "MudarSomPortaMalaNetwork";
inline constexpr const char* kMudarRoncoNetwork = "MudarRoncoNetwork";
inline constexpr const char* kNeonCarroNetwork = "NeonCarroNetwork";
inline constexpr const char* kInstalarBandeiraFlNetwork = "InstalarBandeiraFlNetwork";
inline constexpr const char* kInstalarBandeiraFrNetwork = "InstalarBandeiraFrNetwork";
inline constexpr const char* kNumBandeiraNetwork = "NumBandeiraNetwork";
inline constexpr const char* kEngateCarroNetwork = "EngateCarroNetwork";
inline constexpr const char* kMudarTracaoNetwork = "MudarTracaoNetwork";

}  // namespace game::wire
