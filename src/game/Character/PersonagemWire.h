/*
 * Holds the strings under which the character's remote calls travel, as constants that the rows of
 * the replication table pair with PersonagemController methods.
 */
#pragma once
// The character's remote calls by wire name; peers rely on these exact spellings,
// mixed endings included.

namespace game::wire {

inline constexpr const char* kTrocarSkinPersonagemNetwork = "TrocarSkinPersonagemNetwork";
inline constexpr const char* kTrocarRoupaPersonagemNetwork = "TrocarRoupaPersonagemNetwork";
// Ends in NetWork with a capital W, where the skin and clothes names end in Network. The compiler
// sees only a string, so a tidied spelling would still build and then no longer match the peers'
// name.
inline constexpr const char* kDesativarAtivarCharacterNetWork = "DesativarAtivarCharacterNetWork";
inline constexpr const char* kSetParentCarroNetWork = "SetParentCarroNetWork";
inline constexpr const char* kRemoveParentCarroNetWork = "RemoveParentCarroNetWork";
inline constexpr const char* kSetParentCarroCaronaNetWork = "SetParentCarroCaronaNetWork";
inline constexpr const char* kAtivarTransformViewNetWork = "AtivarTransformViewNetWork";
inline constexpr const char* kSetIKCarroNetWork = "SetIKCarroNetWork";
inline constexpr const char* kPlayerDanceOnOFNetwork = "PlayerDanceOnOFNetwork";
inline constexpr const char* kPlayerMudarDancaNetwork = "PlayerMudarDancaNetwork";
inline constexpr const char* kBotarTirarOculosNetwork = "BotarTirarOculosNetwork";
inline constexpr const char* kSetCaronaCarroNetWork = "SetCaronaCarroNetWork";
inline constexpr const char* kRemoveCaronaCarroNetWork = "RemoveCaronaCarroNetWork";

}  // namespace game::wire
