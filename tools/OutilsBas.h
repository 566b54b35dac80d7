#pragma once

#include "platform/composants/Composants.h"
#include "platform/composants/Ref.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The shared state and procedures of the tools program: the program folder, the lines of the family's
// settings file Fichiers.Dat, the language of the installation and the resource object bound for it.
class OutilsBas {
public:
    static constexpr int NombreEntrees = 101;
    static constexpr int EntreeLangue = 44;

    explicit OutilsBas(comp::Composants& composants) : m_composants(composants) {}

    const std::string& dossierAppli() const { return m_dossierAppli; }
    void setDossierAppli(std::string dossier) { m_dossierAppli = std::move(dossier); }
    std::array<std::string, NombreEntrees>& reglages() { return m_reglages; }
    const std::array<std::string, NombreEntrees>& reglages() const { return m_reglages; }
    std::int16_t langue() const { return m_langue; }
    void setLangueCourante(std::int16_t code) { m_langue = code; }
    const comp::Ref<comp::Inconnu>& objetLie() const { return m_objetLie; }

    // false: reads Fichiers.Dat into the settings (a missing file gives entry 44 = "2" and nothing
    // else); true: writes the 101 entries, each ended by CR LF. Returns false when the file could not
    // be read or written; the settings are then as they were.
    bool setFichiers(bool ecrire);

    // The letters of the current language ("FR", "US", ...), or "" for a code without letters.
    std::string codeLangue() const;

    // Creates the resource object of the current language by ProgID and binds it in place of the old
    // one. On failure nothing changes and the result is false.
    bool setLangue();

    // The language step: the code from entry 44; when there is none, detected from the files of the
    // program folder and written to Fichiers.Dat; then the library of the code is bound.
    void choixLangue();

    // Entry 44 as a language code: the number at its start, rounded to the nearest whole number with
    // halves to the even one; 0 when it holds no number; nothing when it lies outside 16 bits.
    static std::optional<std::int16_t> codeDeTexte(std::string_view texte);

    // The language of an installation, from the files that identify it in dossier (2 when none).
    static std::int16_t detecterLangue(const std::string& dossier);

    // "MirRes" + letters + ".MirRes1".
    static std::string progIdDe(std::int16_t code);

private:
    comp::Composants& m_composants;
    std::string m_dossierAppli;
    std::array<std::string, NombreEntrees> m_reglages{};
    std::int16_t m_langue = 0;
    comp::Ref<comp::Inconnu> m_objetLie;
};
