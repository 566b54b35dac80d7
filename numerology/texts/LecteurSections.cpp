#include "texts/LecteurSections.h"

#include "calc/Cp1252.h"
#include "platform/composants/LectureFichier.h"

#include "texts/Lignes.h"
#include "texts/NumCry.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unordered_map>

namespace fs = std::filesystem;

namespace num {

namespace {

constexpr std::size_t MaxPaires = 20;
constexpr std::size_t LongueurCleRtf = 11;

// The marker text of a line as the search compares it: cut before "\line", cleared of control words,
// upper case. Only its first `garde` characters are made; `longueur`, when asked for, receives the
// whole length.
std::string copieMarque(std::string_view ligne, std::size_t garde, std::size_t* longueur = nullptr) {
    if (const auto p = ligne.find("\\line"); p != std::string_view::npos) ligne = ligne.substr(0, p);
    std::string copie;
    std::size_t n = 0;
    for (std::size_t i = 0; i < ligne.size();) {
        if (ligne[i] == '\\') {
            const auto blanc = ligne.find(' ', i);
            if (blanc == std::string_view::npos) break;
            i = blanc + 1;
        } else {
            if (n < garde)
                copie += MajusculeCp1252(ligne[i]);
            else if (!longueur)
                break;
            ++n;
            ++i;
        }
    }
    if (longueur) *longueur = n;
    return copie;
}

std::string minusculesAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

void retireEspacesFin(std::string& s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

bool lisFichier(const fs::path& chemin, std::string& contenu) {
    return comp::LitFichierRegulier(chemin.string(), contenu) == comp::Lecture::Lue;
}

// Replaced until none is left. This always ends: a search text is one bar and what follows it up to
// the next bar, a replacement holds no bar, so each replacement removes a bar from the text.
void remplace(std::string& texte, const std::string& quoi, const std::string& par) {
    if (quoi.empty() || quoi[0] != '|' || par.find('|') != std::string::npos) return;
    std::size_t p = texte.find(quoi);
    while (p != std::string::npos) {
        texte.replace(p, quoi.size(), par);
        // A new occurrence can only begin at a bar left of the replaced text.
        const std::size_t barre = p == 0 ? std::string::npos : texte.rfind('|', p - 1);
        p = texte.find(quoi, barre == std::string::npos ? p : barre);
    }
}

} // namespace

void StripRtfWords(std::string& texte) {
    // One pass: everything before the first "\\" is kept as it is, so cutting each word and searching
    // again from the start comes to the same.
    std::size_t ecrit = 0;
    for (std::size_t i = 0; i < texte.size();) {
        if (texte[i] == '\\') {
            const auto blanc = texte.find(' ', i);
            if (blanc == std::string::npos) break;
            i = blanc + 1;
        } else {
            texte[ecrit++] = texte[i++];
        }
    }
    texte.resize(ecrit);
}

fs::path ResoutNomFichier(const fs::path& chemin) {
    std::error_code ec;
    if (chemin.empty()) return {};
    if (fs::is_regular_file(chemin, ec)) return chemin;
    const fs::path dossier = chemin.has_parent_path() ? chemin.parent_path() : fs::path(".");
    const std::string voulu = minusculesAscii(chemin.filename().string());
    fs::directory_iterator it(dossier, ec);
    if (ec) return {};
    for (const fs::directory_iterator fin; it != fin; it.increment(ec)) {
        if (ec) return {};
        if (minusculesAscii(it->path().filename().string()) == voulu && it->is_regular_file(ec))
            return chemin.has_parent_path() ? it->path() : it->path().filename();
    }
    return {};
}

// What a file holds for the reader: its lines, the line that opens the text ("_DEBUT"), and each line
// that holds a "_" with its marker text as the search compares it.
struct LecteurSections::Index {
    struct Marque {
        std::size_t ligne = 0;
        std::size_t u = 0;    // first "_" of the line
        bool ferme = false;   // the first "_" is not doubled: the line closes a section
        std::string copieMaj; // cleared marker text, upper case, its first `Garde` characters
    };

    // Characters of a marker text kept in the index; longer keys have theirs made when asked for.
    static constexpr std::size_t Garde = 32;

    struct timespec date {};
    std::uintmax_t taille = 0;
    std::string contenu;
    std::vector<LigneTexte> lignes;
    bool rtf = false;
    std::size_t ligneDebut = std::string::npos;
    std::vector<Marque> marques;
    // For each key length met so far: the marker lines by the text a key of that length is compared
    // with. Built on first use of a length, so each call is a look-up.
    std::unordered_map<std::size_t, std::unordered_map<std::string, std::vector<std::size_t>>> parLongueur;

    const std::vector<std::size_t>* candidats(const std::string& cle) {
        auto [it, nouveau] = parLongueur.try_emplace(cle.size());
        if (nouveau) {
            for (std::size_t i = 0; i < marques.size(); ++i) {
                const std::string& c = cle.size() + 1 <= Garde
                                           ? marques[i].copieMaj
                                           : copieMarque(ligne(marques[i].ligne), cle.size() + 1);
                std::string compare = c.size() > 1 ? c.substr(1, cle.size()) : std::string();
                compare.resize(cle.size(), ' ');
                it->second[compare].push_back(i);
            }
        }
        const auto trouve = it->second.find(cle);
        return trouve == it->second.end() ? nullptr : &trouve->second;
    }

    std::string_view ligne(std::size_t i) const {
        return std::string_view(contenu).substr(lignes[i].debut, lignes[i].longueur);
    }

    void construit() {
        lignes = DecoupeLignes(contenu);
        marques.reserve(lignes.size() / 4);
        rtf = !lignes.empty() && ligne(0).find("{\\rtf") != std::string_view::npos;
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            const std::string_view l = ligne(i);
            const auto u = l.find('_');
            if (u == std::string_view::npos) continue;
            if (ligneDebut == std::string::npos && l.find("_DEBUT") != std::string_view::npos) ligneDebut = i;
            Marque mq;
            mq.ligne = i;
            mq.u = u;
            mq.ferme = !(u + 1 < l.size() && l[u + 1] == '_');
            mq.copieMaj = copieMarque(l, Garde);
            marques.push_back(std::move(mq));
        }
    }
};

struct LecteurSections::Dossier {
    struct timespec date {};
    std::unordered_map<std::string, std::string> noms; // lower-case name -> name on disk
};

namespace {

bool memeDate(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

fs::path LecteurSections::resous(const fs::path& chemin) {
    if (chemin.empty()) return {};
    struct stat st {};
    if (::stat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return chemin;

    // Looked up again without regard to case, in a listing kept while the folder does not change.
    const fs::path dossier = chemin.has_parent_path() ? chemin.parent_path() : fs::path(".");
    struct stat sd {};
    if (::stat(dossier.c_str(), &sd) != 0 || !S_ISDIR(sd.st_mode)) return {};
    auto& d = m_dossiers[dossier.string()];
    if (!d || !memeDate(d->date, sd.st_mtim)) {
        d = std::make_unique<Dossier>();
        d->date = sd.st_mtim;
        std::error_code ec;
        fs::directory_iterator it(dossier, ec);
        for (const fs::directory_iterator fin; !ec && it != fin; it.increment(ec)) {
            const std::string nom = it->path().filename().string();
            d->noms.emplace(minusculesAscii(nom), nom);
        }
    }
    const auto trouve = d->noms.find(minusculesAscii(chemin.filename().string()));
    if (trouve == d->noms.end()) return {};
    const fs::path reel = chemin.has_parent_path() ? dossier / trouve->second : fs::path(trouve->second);
    if (::stat(reel.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return reel;
    return {};
}

LecteurSections::LecteurSections() = default;
LecteurSections::~LecteurSections() = default;

void LecteurSections::Vide() {
    m_index.clear();
    m_dossiers.clear();
}

fs::path LecteurSections::FichierLu(const std::string& fichier, bool* brouille) {
    bool estBrouille = false;
    fs::path lu;
    const std::string maj = MajusculesCp1252(fichier);
    auto p = maj.find(".RTF");
    if (p == std::string::npos) {
        p = maj.find(".RYY");
        if (p != std::string::npos) estBrouille = true;
    }
    const fs::path simple = resous(fichier);
    if (p != std::string::npos) {
        const fs::path nomBrouille = resous(fichier.substr(0, p) + ".Ryy");
        if (nomBrouille.empty() || !simple.empty()) {
            lu = simple; // the plain file wins
        } else {
            lu = nomBrouille;
            estBrouille = true;
        }
    } else {
        lu = simple;
    }
    if (brouille) *brouille = estBrouille;
    return lu;
}

LecteurSections::Index* LecteurSections::indexDe(const fs::path& chemin) {
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) return nullptr;
    const auto taille = static_cast<std::uintmax_t>(st.st_size);

    auto& slot = m_index[chemin.string()];
    if (slot && memeDate(slot->date, st.st_mtim) && slot->taille == taille) return slot.get();

    auto index = std::make_unique<Index>();
    if (!lisFichier(chemin, index->contenu)) {
        m_index.erase(chemin.string());
        return nullptr;
    }
    index->date = st.st_mtim;
    index->taille = taille;
    index->construit();
    slot = std::move(index);
    return slot.get();
}

std::string LecteurSections::GetSection(const std::string& fichier, const std::string& cle, bool avecEntete,
                                        bool avecFin) {
    const auto premier = fichier.find_first_not_of(' ');
    if (premier == std::string::npos) return {};

    bool brouille = false;
    const fs::path chemin = FichierLu(fichier, &brouille);
    if (chemin.empty()) return {};
    Index* ix = indexDe(chemin);
    if (!ix) return {};

    // Header: the lines down to "_DEBUT", that line cut before it, joined with CR LF.
    std::string entete;
    std::size_t depart = 0;
    if (ix->rtf && avecEntete) {
        const std::size_t fin = ix->ligneDebut == std::string::npos ? ix->lignes.size() : ix->ligneDebut + 1;
        for (std::size_t i = 0; i < fin; ++i) {
            if (i > 0) entete += "\r\n";
            std::string_view l = ix->ligne(i);
            if (i == ix->ligneDebut) l = l.substr(0, l.find("_DEBUT"));
            entete += l;
        }
        depart = fin;
    }

    // "<CR>" marks: at the very start they open the section with a paragraph, elsewhere close it.
    std::string k = cle;
    std::string prefixe, suffixe;
    for (std::size_t p; (p = k.find("<CR>")) != std::string::npos;) {
        k.erase(p, 4);
        (p == 0 ? prefixe : suffixe) += "\\par";
    }

    // Replacement pairs "|search|replacement"; the third bar opens the next pair. A bar without a
    // partner cannot make a pair: it and what follows it are dropped from the key.
    std::vector<std::pair<std::string, std::string>> paires;
    while (paires.size() < MaxPaires) {
        const auto a = k.find('|');
        if (a == std::string::npos) break;
        const auto b = k.find('|', a + 1);
        if (b == std::string::npos) {
            k.erase(a);
            break;
        }
        auto c = k.find('|', b + 1);
        if (c == std::string::npos) c = k.size();
        paires.emplace_back(k.substr(a, b - a), k.substr(b + 1, c - b - 1));
        k.erase(a, c - a);
    }

    const std::string fin = avecFin ? "\\pard\\lang1033\\f1\\par}" : "";
    if (k.empty()) return entete + fin;

    if (ix->rtf) k.resize(LongueurCleRtf, ' ');
    k = MajusculesCp1252(std::move(k));

    std::string corps;
    const auto& marques = ix->marques;
    std::size_t im = marques.size();
    if (const auto* liste = ix->candidats(k))
        for (std::size_t candidat : *liste)
            if (marques[candidat].ligne >= depart) {
                im = candidat;
                break;
            }

    if (im < marques.size()) {
        const auto& mq = marques[im];
        const std::string_view lm = ix->ligne(mq.ligne);
        std::size_t m = 0; // length of the whole cleared marker text
        copieMarque(lm, 0, &m);
        std::string reste = mq.u + m < lm.size() ? std::string(lm.substr(mq.u + m)) : std::string();
        if (const auto p = reste.find("\\par"); p != std::string::npos) reste.erase(p, 4);

        std::vector<std::string> parts;
        if (!reste.empty()) parts.push_back(std::move(reste));
        auto garde = [&](std::string_view l) {
            parts.push_back(brouille ? CryLine(std::string(l), false) : std::string(l));
        };

        // The body runs to the next line whose first "_" is single; lines between hold no marker.
        std::size_t fermeture = ix->lignes.size();
        std::size_t jm = im + 1;
        while (jm < marques.size() && !marques[jm].ferme)
            ++jm;
        if (jm < marques.size()) fermeture = marques[jm].ligne;
        for (std::size_t i = mq.ligne + 1; i < fermeture; ++i)
            garde(ix->ligne(i));
        if (fermeture < ix->lignes.size()) {
            std::string avant(ix->ligne(fermeture).substr(0, marques[jm].u));
            retireEspacesFin(avant);
            if (!avant.empty()) garde(avant);
        }

        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) corps += '\n';
            corps += parts[i];
        }
        if (brouille && corps.compare(0, 4, "\\par") == 0) corps.erase(0, 4);
        for (const auto& [quoi, par] : paires)
            remplace(corps, quoi, par);
    }

    return entete + prefixe + corps + suffixe + fin;
}

std::string GetSection(const std::string& fichier, const std::string& cle, bool avecEntete, bool avecFin) {
    LecteurSections lecteur;
    return lecteur.GetSection(fichier, cle, avecEntete, avecFin);
}

} // namespace num
