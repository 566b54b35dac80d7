#include "texts/LecteurSections.h"

#include "texts/Lignes.h"
#include "texts/NumCry.h"

#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace num {

namespace {

constexpr std::size_t MaxPaires = 20;
constexpr std::size_t LongueurCleRtf = 11;

unsigned char majuscule(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A:
        return 0x8A;
    case 0x9C:
        return 0x8C;
    case 0x9E:
        return 0x8E;
    case 0xFF:
        return 0x9F;
    default:
        return c;
    }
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
    std::ifstream in(chemin, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const auto taille = in.tellg();
    if (taille < 0) return false;
    in.seekg(0, std::ios::beg);
    contenu.resize(static_cast<std::size_t>(taille));
    in.read(contenu.data(), taille);
    contenu.resize(static_cast<std::size_t>(in.gcount()));
    return true;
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
    std::size_t p;
    while ((p = texte.find('\\')) != std::string::npos) {
        const auto blanc = texte.find(' ', p);
        if (blanc == std::string::npos)
            texte.erase(p);
        else
            texte.erase(p, blanc - p + 1);
    }
}

std::string MajusculesCp1252(std::string texte) {
    for (char& c : texte)
        c = static_cast<char>(majuscule(static_cast<unsigned char>(c)));
    return texte;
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
        std::size_t m = 0;    // length of the cleared marker text
        bool ferme = false;   // the first "_" is not doubled: the line closes a section
        std::string copieMaj; // cleared marker text, upper case
    };

    fs::file_time_type date{};
    std::uintmax_t taille = 0;
    std::string contenu;
    std::vector<LigneTexte> lignes;
    bool rtf = false;
    std::size_t ligneDebut = std::string::npos;
    std::vector<Marque> marques;

    std::string_view ligne(std::size_t i) const {
        return std::string_view(contenu).substr(lignes[i].debut, lignes[i].longueur);
    }

    void construit() {
        lignes = DecoupeLignes(contenu);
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
            std::string copie(l);
            if (const auto p = copie.find("\\line"); p != std::string::npos) copie.erase(p);
            StripRtfWords(copie);
            mq.m = copie.size();
            mq.copieMaj = MajusculesCp1252(std::move(copie));
            marques.push_back(std::move(mq));
        }
    }

    // Characters 2 to L + 1 of the marker text, padded with blanks, equal the key.
    static bool correspond(const Marque& mq, const std::string& cle) {
        const std::string& c = mq.copieMaj;
        for (std::size_t j = 0; j < cle.size(); ++j) {
            const char ch = j + 1 < c.size() ? c[j + 1] : ' ';
            if (ch != cle[j]) return false;
        }
        return true;
    }
};

LecteurSections::LecteurSections() = default;
LecteurSections::~LecteurSections() = default;

void LecteurSections::Vide() {
    m_index.clear();
}

fs::path LecteurSections::FichierLu(const std::string& fichier, bool* brouille) const {
    bool estBrouille = false;
    fs::path lu;
    const std::string maj = MajusculesCp1252(fichier);
    auto p = maj.find(".RTF");
    if (p == std::string::npos) {
        p = maj.find(".RYY");
        if (p != std::string::npos) estBrouille = true;
    }
    const fs::path simple = ResoutNomFichier(fichier);
    if (p != std::string::npos) {
        const fs::path nomBrouille = ResoutNomFichier(fichier.substr(0, p) + ".Ryy");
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

const LecteurSections::Index* LecteurSections::indexDe(const fs::path& chemin) {
    std::error_code ec;
    const auto date = fs::last_write_time(chemin, ec);
    if (ec) return nullptr;
    const auto taille = fs::file_size(chemin, ec);
    if (ec) return nullptr;

    auto& slot = m_index[chemin.string()];
    if (slot && slot->date == date && slot->taille == taille) return slot.get();

    auto index = std::make_unique<Index>();
    if (!lisFichier(chemin, index->contenu)) {
        m_index.erase(chemin.string());
        return nullptr;
    }
    index->date = date;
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
    const Index* ix = indexDe(chemin);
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
    std::size_t im = 0;
    while (im < marques.size() && marques[im].ligne < depart)
        ++im;
    for (; im < marques.size(); ++im)
        if (Index::correspond(marques[im], k)) break;

    if (im < marques.size()) {
        const auto& mq = marques[im];
        const std::string_view lm = ix->ligne(mq.ligne);
        std::string reste = mq.u + mq.m < lm.size() ? std::string(lm.substr(mq.u + mq.m)) : std::string();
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
