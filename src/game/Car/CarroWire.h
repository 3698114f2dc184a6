/*
 * Gathers the names of the car's remote calls as string constants, so that code sending a call and
 * code handling it can share one literal. The constant is what the program refers to; the
 * characters inside the quotes are what identifies the call. Renaming a constant is a local change
 * that the compiler checks, while editing a literal changes the protocol and still compiles
 * without complaint.
 */
#pragma once
// The car's remote calls by wire name; peers rely on these exact spellings.

namespace game::wire {

// As inline variables these have one definition across the program, however many sources include
// the header. They are plain const char pointers, so == between two of them compares addresses;
// match a received name by its characters, for example through std::string_view.
inline constexpr const char* kColocarTexturaCarroNetwork = "ColocarTexturaCarroNetwork";
inline constexpr const char* kColocarDecalqueCarroNetwork = "ColocarDecalqueCarroNetwork";
inline constexpr const char* kMudarCorDecalqueCarroNetwork = "MudarCorDecalqueCarroNetwork";
inline constexpr const char* kMudarCorCarroNetwork = "MudarCorCarroNetwork";
inline constexpr const char* kMudarCorVidroNetwork = "MudarCorVidroNetwork";
inline constexpr const char* kMudarCorFarolAplicarNetwork = "MudarCorFarolAplicarNetwork";
inline constexpr const char* kMudarCorRodaNetwork = "MudarCorRodaNetwork";
inline constexpr const char* kMudarForroPortaFrenteNetwork = "MudarForroPortaFrenteNetwork";
inline constexpr const char* kMudarForroPortaTrasNetwork = "MudarForroPortaTrasNetwork";
inline constexpr const char* kSujarCarroNetwork = "SujarCarroNetwork";
inline constexpr const char* kLimparCarroNetwork = "LimparCarroNetwork";
inline constexpr const char* kMudarRodaCarroNetwork = "MudarRodaCarroNetwork";
inline constexpr const char* kMudarTamanhoRodaNetwork = "MudarTamanhoRodaNetwork";
inline constexpr const char* kMudarSomPortaMalaNetwork = "MudarSomPortaMalaNetwork";
inline constexpr const char* kMudarTexturaSomCarroNetwork = "MudarTexturaSomCarroNetwork";
inline constexpr const char* kLedSomCarroNetwork = "LedSomCarroNetwork";
inline constexpr const char* kLedRGBOnOFFNetwork = "LedRGBOnOFFNetwork";
inline constexpr const char* kMudarRoncoNetwork = "MudarRoncoNetwork";
inline constexpr const char* kNeonCarroNetwork = "NeonCarroNetwork";
// Fl and Fr are in mixed case here, unlike the FL and FR of the door names below. Case counts when
// strings are matched.
inline constexpr const char* kInstalarBandeiraFlNetwork = "InstalarBandeiraFlNetwork";
inline constexpr const char* kInstalarBandeiraFrNetwork = "InstalarBandeiraFrNetwork";
inline constexpr const char* kNumBandeiraNetwork = "NumBandeiraNetwork";
inline constexpr const char* kEngateCarroNetwork = "EngateCarroNetwork";
inline constexpr const char* kMudarTracaoNetwork = "MudarTracaoNetwork";
// Plural Portas: a separate name from the four singular ones below, which add FL, FR, RL or RR.
inline constexpr const char* kAbrirFecharPortasNetwork = "AbrirFecharPortasNetwork";
inline constexpr const char* kAbrirFecharPortaFLNetwork = "AbrirFecharPortaFLNetwork";
inline constexpr const char* kAbrirFecharPortaFRNetwork = "AbrirFecharPortaFRNetwork";
inline constexpr const char* kAbrirFecharPortaRLNetwork = "AbrirFecharPortaRLNetwork";
inline constexpr const char* kAbrirFecharPortaRRNetwork = "AbrirFecharPortaRRNetwork";
inline constexpr const char* kRegularVidrosNetwork = "RegularVidrosNetwork";
inline constexpr const char* kAbrirCapoCarroNetwork = "AbrirCapoCarroNetwork";
inline constexpr const char* kAbrirTetoSolarNetwork = "AbrirTetoSolarNetwork";
inline constexpr const char* kAbrirFecharLonaNetwork = "AbrirFecharLonaNetwork";
inline constexpr const char* kAbrirCapotaNetwork = "AbrirCapotaNetwork";
inline constexpr const char* kAbrirAerofolioNetwork = "AbrirAerofolioNetwork";
inline constexpr const char* kAbrirPortaMalaNetwork = "AbrirPortaMalaNetwork";
inline constexpr const char* kLigarGiroFlexNetwork = "LigarGiroFlexNetwork";
inline constexpr const char* kAtivarDesativarCaronaNetwork = "AtivarDesativarCaronaNetwork";
// This pair lacks the Network ending and differs in case, ON against Off, so neither name can be
// built from a common pattern.
inline constexpr const char* kIsKinematicON = "IsKinematicON";
inline constexpr const char* kIsKinematicOff = "IsKinematicOff";
inline constexpr const char* kSubirDescerReboqueNetwork = "SubirDescerReboqueNetwork";

}  // namespace game::wire
