#include "Registre.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace plat {
namespace {

const char* const NomMachine = "HKEY_LOCAL_MACHINE";
const char* const NomUtilisateur = "HKEY_CURRENT_USER";
const char* const CheminClasses = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes";

std::string minuscules(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

std::string echappeNom(const std::string& nom) {
    if (nom.empty()) return "@";
    std::string r;
    for (size_t i = 0; i < nom.size(); ++i) {
        const char c = nom[i];
        if (c == '\\' || c == '=' || (i == 0 && (c == '@' || c == '[' || c == ';' || c == '#'))) r += '\\';
        if (c == '\n') {
            r += "\\n";
        } else if (c == '\r') {
            r += "\\r";
        } else {
            r += c;
        }
    }
    return r;
}

std::string echappeValeur(const std::string& v) {
    std::string r;
    for (const char c : v) {
        if (c == '\\') {
            r += "\\\\";
        } else if (c == '\n') {
            r += "\\n";
        } else if (c == '\r') {
            r += "\\r";
        } else {
            r += c;
        }
    }
    return r;
}

std::string desechappe(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            r += s[i] == 'n' ? '\n' : s[i] == 'r' ? '\r' : s[i];
        } else {
            r += s[i];
        }
    }
    return r;
}

// Holds an exclusive flock for the life of the object; released by the kernel if we die.
class VerrouEcriture {
public:
    explicit VerrouEcriture(const std::string& fichier) {
        m_fd = ::open((fichier + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
    }
    ~VerrouEcriture() {
        if (m_fd >= 0) ::close(m_fd);
    }
    VerrouEcriture(const VerrouEcriture&) = delete;
    VerrouEcriture& operator=(const VerrouEcriture&) = delete;

private:
    int m_fd = -1;
};

} // namespace

Registre::Registre(std::string fichier) : m_fichier(std::move(fichier)) {}

std::string Registre::fichierParDefaut() {
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') {
        base = x;
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        base = std::string(h) + "/.config";
    } else {
        base = "/tmp";
    }
    return base + "/numerologie/registre.ini";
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
        if (part.find_first_of("[]\r\n") != std::string::npos) return false;
        chemin += '\\';
        chemin += part;
    }
    return true;
}

Registre::Contenu Registre::charge() const {
    Contenu c;
    std::ifstream in(m_fichier, std::ios::binary);
    std::string ligne;
    Noeud* courant = nullptr;
    const auto ajouteCle = [&c](const std::string& chemin) -> Noeud* {
        // Every key above exists as well.
        for (size_t p = chemin.find('\\'); p != std::string::npos; p = chemin.find('\\', p + 1)) {
            const std::string haut = chemin.substr(0, p);
            c.try_emplace(minuscules(haut), Noeud{haut, {}});
        }
        return &c.try_emplace(minuscules(chemin), Noeud{chemin, {}}).first->second;
    };
    while (std::getline(in, ligne)) {
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        if (ligne.empty() || ligne[0] == '#' || ligne[0] == ';') continue;
        if (ligne[0] == '[') {
            const size_t fin = ligne.rfind(']');
            courant = nullptr;
            if (fin == std::string::npos || fin < 2) continue;
            std::string chemin = ligne.substr(1, fin - 1);
            // Written by hand or by an older writer: the classes root stands for the machine's classes.
            if (minuscules(chemin.substr(0, 18)) == "hkey_classes_root\\" ||
                minuscules(chemin) == "hkey_classes_root")
                chemin = CheminClasses + chemin.substr(17);
            const std::string bas = minuscules(chemin);
            if (bas.rfind("hkey_local_machine", 0) != 0 && bas.rfind("hkey_current_user", 0) != 0) continue;
            courant = ajouteCle(chemin);
            continue;
        }
        if (!courant) continue;
        size_t egal = std::string::npos;
        for (size_t i = 0; i < ligne.size(); ++i) {
            if (ligne[i] == '\\') {
                ++i;
            } else if (ligne[i] == '=') {
                egal = i;
                break;
            }
        }
        if (egal == std::string::npos) continue;
        const std::string brut = ligne.substr(0, egal);
        const std::string nom = brut == "@" ? std::string() : desechappe(brut);
        const std::string valeur = desechappe(ligne.substr(egal + 1));
        bool remplace = false;
        for (auto& [n, v] : courant->valeurs) {
            if (minuscules(n) == minuscules(nom)) {
                v = valeur;
                remplace = true;
            }
        }
        if (!remplace) courant->valeurs.emplace_back(nom, valeur);
    }
    return c;
}

bool Registre::enregistre(const Contenu& contenu) const {
    std::error_code ec;
    const std::filesystem::path cible(m_fichier);
    if (cible.has_parent_path()) std::filesystem::create_directories(cible.parent_path(), ec);
    const std::string provisoire = m_fichier + ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(provisoire, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << "# Registre de la suite de numérologie\n";
        for (const auto& [cle, noeud] : contenu) {
            out << '[' << noeud.chemin << "]\n";
            for (const auto& [nom, valeur] : noeud.valeurs) {
                out << echappeNom(nom) << '=' << echappeValeur(valeur) << '\n';
            }
        }
        out.flush();
        if (!out) {
            std::filesystem::remove(provisoire, ec);
            return false;
        }
    }
    std::filesystem::rename(provisoire, cible, ec);
    if (ec) {
        std::filesystem::remove(provisoire, ec);
        return false;
    }
    return true;
}

Registre::Cle Registre::nouveauHandle(const std::string& chemin) {
    const Cle h = m_prochain++;
    m_ouvertes[h] = chemin;
    return h;
}

int32_t Registre::ouvreCle(Cle parent, const std::string& sousCle, Cle& cle) {
    std::string base;
    std::string chemin;
    if (!cheminDe(parent, base)) return RegCleInvalide;
    if (!joint(base, sousCle, chemin)) return RegNomInvalide;
    const bool racine =
        minuscules(chemin) == minuscules(NomMachine) || minuscules(chemin) == minuscules(NomUtilisateur);
    if (!racine) {
        const Contenu c = charge();
        const auto it = c.find(minuscules(chemin));
        if (it == c.end()) return RegAbsent;
        chemin = it->second.chemin;
    }
    cle = nouveauHandle(chemin);
    return RegOk;
}

int32_t Registre::creeCle(Cle parent, const std::string& sousCle, Cle& cle) {
    std::string base;
    std::string chemin;
    if (!cheminDe(parent, base)) return RegCleInvalide;
    if (!joint(base, sousCle, chemin)) return RegNomInvalide;
    VerrouEcriture verrou(m_fichier);
    Contenu c = charge();
    bool ajout = false;
    std::string haut;
    std::istringstream in(chemin);
    std::string part;
    while (std::getline(in, part, '\\')) {
        haut += haut.empty() ? part : "\\" + part;
        auto [it, nouveau] = c.try_emplace(minuscules(haut), Noeud{haut, {}});
        ajout = ajout || nouveau;
        haut = it->second.chemin; // keep the case of keys that already existed
    }
    if (ajout && !enregistre(c)) return RegAcces;
    cle = nouveauHandle(haut);
    return RegOk;
}

int32_t Registre::litValeur(Cle cle, const std::string& nom, std::string& valeur) {
    std::string chemin;
    if (!cheminDe(cle, chemin)) return RegCleInvalide;
    const Contenu c = charge();
    const auto it = c.find(minuscules(chemin));
    if (it == c.end()) return RegAbsent;
    for (const auto& [n, v] : it->second.valeurs) {
        if (minuscules(n) == minuscules(nom)) {
            valeur = v;
            return RegOk;
        }
    }
    return RegAbsent;
}

int32_t Registre::ecritValeur(Cle cle, const std::string& nom, const std::string& valeur) {
    std::string chemin;
    if (!cheminDe(cle, chemin)) return RegCleInvalide;
    VerrouEcriture verrou(m_fichier);
    Contenu c = charge();
    auto it = c.find(minuscules(chemin));
    if (it == c.end()) {
        // The key was deleted behind our back: write it again, as an open handle keeps it alive.
        std::string haut;
        std::istringstream in(chemin);
        std::string part;
        while (std::getline(in, part, '\\')) {
            haut += haut.empty() ? part : "\\" + part;
            c.try_emplace(minuscules(haut), Noeud{haut, {}});
        }
        it = c.find(minuscules(chemin));
    }
    bool remplace = false;
    for (auto& [n, v] : it->second.valeurs) {
        if (minuscules(n) == minuscules(nom)) {
            v = valeur;
            remplace = true;
        }
    }
    if (!remplace) it->second.valeurs.emplace_back(nom, valeur);
    return enregistre(c) ? RegOk : RegAcces;
}

int32_t Registre::fermeCle(Cle cle) {
    if (cle == RacineClasses || cle == RacineUtilisateur || cle == RacineMachine) return RegOk;
    return m_ouvertes.erase(cle) ? RegOk : RegCleInvalide;
}

std::string Registre::LitValeurRegistre(Cle racine, const std::string& cle, const std::string& nom,
                                        int32_t& etat) {
    Cle h = 0;
    etat = ouvreCle(racine, cle, h);
    if (etat != RegOk) return {};
    std::string valeur;
    etat = litValeur(h, nom, valeur);
    fermeCle(h);
    return etat == RegOk ? valeur : std::string();
}

} // namespace plat
