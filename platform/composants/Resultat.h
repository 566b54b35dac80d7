#pragma once

#include <cstdint>

namespace comp {

// Result of every interface call: negative means failure. The values are the classic ones, so that a
// result printed by a tool reads the same as on other component systems.
using HRes = std::int32_t;

inline constexpr HRes Ok = 0;
inline constexpr HRes Faux = 1; // success, answer "no"
inline constexpr HRes NonImplemente = static_cast<HRes>(0x80004001u);
inline constexpr HRes InterfaceInconnue = static_cast<HRes>(0x80004002u);
inline constexpr HRes PointeurInvalide = static_cast<HRes>(0x80004003u);
inline constexpr HRes Echec = static_cast<HRes>(0x80004005u);
inline constexpr HRes MembreInconnu = static_cast<HRes>(0x80020003u);
inline constexpr HRes TypeIncompatible = static_cast<HRes>(0x80020005u);
inline constexpr HRes NomInconnu = static_cast<HRes>(0x80020006u);
inline constexpr HRes Debordement = static_cast<HRes>(0x8002000Au);
inline constexpr HRes NombreArguments = static_cast<HRes>(0x8002000Eu);
inline constexpr HRes AgregationRefusee = static_cast<HRes>(0x80040110u);
inline constexpr HRes ClasseIndisponible = static_cast<HRes>(0x80040111u);
inline constexpr HRes ClasseNonEnregistree = static_cast<HRes>(0x80040154u);
inline constexpr HRes EnregistrementImpossible = static_cast<HRes>(0x80040201u);
inline constexpr HRes ProgIdInconnu = static_cast<HRes>(0x800401F3u);
inline constexpr HRes BibliothequeIntrouvable = static_cast<HRes>(0x800401F8u);
inline constexpr HRes ErreurDansBibliotheque = static_cast<HRes>(0x800401F9u);
inline constexpr HRes MemoireInsuffisante = static_cast<HRes>(0x8007000Eu);
inline constexpr HRes ArgumentInvalide = static_cast<HRes>(0x80070057u);

constexpr bool reussi(HRes h) {
    return h >= 0;
}
constexpr bool echoue(HRes h) {
    return h < 0;
}

} // namespace comp
