/*
 * Emulates a registry key API over comp::Registre storage. The three predefined roots map to fixed
 * path names, and each opened or created key gets a new integer handle mapped to its full path in
 * m_ouvertes. Calls turn handles back into paths through cheminDe and return Reg status codes.
 */
#include "Registre.h"

#include <optional>
#include <sstream>
#include <utility>

namespace plat {
namespace {

const char* const NomMachine = "HKEY_LOCAL_MACHINE";
const char* const NomUtilisateur = "HKEY_CURRENT_USER";
const char* const CheminClasses = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes";

// Lowers ASCII letters only; other bytes, such as UTF-8 accents, stay as they are, so the root
// comparison ignores case only for ASCII letters.
std::string minuscules(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

} // namespace

Registre::Registre(std::string fichier) : m_store(std::move(fichier)) {}

std::string Registre::fichierParDefaut() {
    return comp::Registre::fichierUtilisateur();
}

bool Registre::cheminDe(Cle cle, std::string& chemin) const {
    switch (cle) {
    case RacineClasses:
        chemin = CheminClasses;
        return true;
    case RacineUtilisateur:
        chemin = NomUtilisateur;
        return true;
    case RacineMachine:
        chemin = NomMachine;
        return true;
    default:
        break;
    }
    const auto it = m_ouvertes.find(cle);
    if (it == m_ouvertes.end()) return false;
    chemin = it->second;
    return true;
}

bool Registre::joint(const std::string& base, const std::string& sousCle, std::string& chemin) {
    chemin = base;
    std::string part;
    std::istringstream in(sousCle);
    bool premier = true;
    // "A\B" gives base\A\B and "\A\" gives base\A, while "A\\B" fails on its empty middle part; an
    // empty sousCle leaves the base itself.
    while (std::getline(in, part, '\\')) {
        // A leading or trailing "\" is tolerated, an empty part inside the path is not.
        if (part.empty()) {
            if (premier || in.eof()) {
                premier = false;
                continue;
            }
            return false;
        }
        premier = false;
        // Brackets and line breaks are refused in any part, which callers turn into
        // RegNomInvalide.
        if (part.find_first_of("[]\r\n") != std::string::npos) return false;
        chemin += '\\';
        chemin += part;
    }
    return true;
}

Registre::Cle Registre::nouveauHandle(const std::string& chemin) {
    // Each open or create takes a new number from m_prochain, even for a path that is already
    // open.
    const Cle h = m_prochain++;
    m_ouvertes[h] = chemin;
    return h;
}

int32_t Registre::ouvreCle(Cle parent, const std::string& sousCle, Cle& cle) {
    std::string base;
    std::string chemin;
    if (!cheminDe(parent, base)) return RegCleInvalide;
    if (!joint(base, sousCle, chemin)) return RegNomInvalide;
    // The two hive names themselves open without a store lookup; any other path must exist and is
    // reopened under its stored case.
    const bool racine =
        minuscules(chemin) == minuscules(NomMachine) || minuscules(chemin) == minuscules(NomUtilisateur);
    if (!racine) {
        if (!m_store.cleExiste(chemin)) return RegAbsent;
        chemin = m_store.casseEnregistree(chemin);
    }
    cle = nouveauHandle(chemin);
    return RegOk;
}

int32_t Registre::creeCle(Cle parent, const std::string& sousCle, Cle& cle) {
    std::string base;
    std::string chemin;
    if (!cheminDe(parent, base)) return RegCleInvalide;
    if (!joint(base, sousCle, chemin)) return RegNomInvalide;
    // Keys that already exist keep their case, and an existing key costs no write.
    const bool existe = m_store.cleExiste(chemin);
    chemin = m_store.casseEnregistree(chemin);
    if (!existe && !m_store.creerCle(chemin)) return RegAcces;
    cle = nouveauHandle(chemin);
    return RegOk;
}

int32_t Registre::litValeur(Cle cle, const std::string& nom, std::string& valeur) {
    std::string chemin;
    if (!cheminDe(cle, chemin)) return RegCleInvalide;
    std::optional<std::string> lue = m_store.lireValeur(chemin, nom);
    if (!lue) return RegAbsent;
    valeur = std::move(*lue);
    return RegOk;
}

// A key deleted behind an open handle is written again, as the handle keeps it alive.
int32_t Registre::ecritValeur(Cle cle, const std::string& nom, const std::string& valeur) {
    std::string chemin;
    if (!cheminDe(cle, chemin)) return RegCleInvalide;
    return m_store.ecrireValeur(chemin, nom, valeur) ? RegOk : RegAcces;
}

int32_t Registre::fermeCle(Cle cle) {
    if (cle == RacineClasses || cle == RacineUtilisateur || cle == RacineMachine) return RegOk;
    // Root handles are never in m_ouvertes, so closing them does nothing; closing an open handle
    // twice gives RegCleInvalide the second time.
    return m_ouvertes.erase(cle) ? RegOk : RegCleInvalide;
}

std::string Registre::LitValeurRegistre(Cle racine, const std::string& cle, const std::string& nom,
                                        int32_t& etat) {
    // Opens, reads and closes in one call; etat reports the first failing step, and the result is
    // empty on any failure.
    Cle h = 0;
    etat = ouvreCle(racine, cle, h);
    if (etat != RegOk) return {};
    std::string valeur;
    etat = litValeur(h, nom, valeur);
    fermeCle(h);
    return etat == RegOk ? valeur : std::string();
}

} // namespace plat
