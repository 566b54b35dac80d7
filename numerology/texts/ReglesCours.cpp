/*
 * Holds the course window's rules that need no widgets. They cover what each tab loads when the
 * lesson changes, the section keys and fiche picture names, and where a fiche picture is found on
 * disk. They also strip an underlined word and flatten a definition for a tool tip. PrepareOnglet
 * returns a ChargementOnglet whose charge flag tells the window whether the tab must reload.
 */
#include "texts/ReglesCours.h"

#include "texts/LecteurSections.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace num {

namespace fs = std::filesystem;

namespace {

// The sub-folder "Fiches", its name compared without regard to case as the desktop it came from did.
fs::path sousDossierFiches(const fs::path& dossierAppli) {
    std::error_code ec;
    // An exact "Fiches" is taken first; only when it is absent is the folder listed, comparing
    // names with ASCII letters lowered.
    if (fs::is_directory(dossierAppli / "Fiches", ec)) return dossierAppli / "Fiches";
    // A listing error stops the scan and gives an empty path, which callers read as "no
    // sub-folder".
    for (fs::directory_iterator it(dossierAppli, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::string nom = it->path().filename().string();
        for (char& c : nom)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (nom == "fiches" && it->is_directory(ec)) return it->path();
    }
    return {};
}

} // namespace

ChargementOnglet PrepareOnglet(int onglet, int lecon, int ancienne, int ficheChoisie, int ficheMontree,
                               bool presentationPleine) {
    ChargementOnglet c;
    const std::string n = std::to_string(lecon);
    const std::string nn = DeuxChiffres(lecon);
    switch (onglet) {
    case OngletPresentation:
        // Each early return hands back a default ChargementOnglet whose charge is false, so the
        // tab keeps what it already shows.
        if (presentationPleine) return c;
        c.titre = "Présentation";
        c.fichier = "Intro.RTF";
        break;
    case OngletLecon:
        if (lecon == ancienne) return c;
        c.titre = "Cours de la leçon n° " + n;
        c.fichier = "Lecons.RTF";
        // Lesson 7 gives the key "LECON 07", since the text base numbers its sections on two
        // digits.
        c.cle = "LECON " + nn;
        break;
    case OngletFiches: {
        int f = std::clamp(ficheChoisie, 1, 3);
        // Moving to a later lesson forces fiche 1 and moving to an earlier one forces fiche 3.
        // optionFiche tells the window to select the matching option; on the same lesson it stays
        // 0.
        if (lecon > ancienne) {
            f = 1;
            c.optionFiche = 1;
        } else if (lecon < ancienne) {
            f = 3;
            c.optionFiche = 3;
        }
        // Same lesson and the fiche already on screen: nothing to load.
        if (lecon == ancienne && f == ficheMontree) return ChargementOnglet{};
        c.fiche = static_cast<int16_t>(f);
        c.titre = "Fiche " + std::to_string(f) + " de la leçon n° " + n;
        c.fichier = "Fiches.RTF";
        // Lesson 7, fiche 2 gives "FICHE 07-2".
        c.cle = "FICHE " + nn + "-" + std::to_string(f);
        break;
    }
    case OngletExercices:
        if (lecon == ancienne) return c;
        c.titre = "Exercices de la leçon n° " + n;
        c.fichier = "Exercices.RTF";
        c.cle = "QUESTION " + nn;
        break;
    case OngletCorriges:
        if (lecon == ancienne) return c;
        c.titre = "Corrigés des Exercices de la leçon n° " + n;
        c.fichier = "Exercices.RTF";
        c.cle = "REPONSE " + nn;
        break;
    default:
        return c;
    }
    // Set only after a case has filled title and file, so no early return is ever marked as
    // loading.
    c.charge = true;
    return c;
}

std::string LegendeCadre(const std::string& titre) {
    return "Numérologie Luc-Armand Rolavin,  " + titre;
}

std::string DeuxChiffres(int n) {
    std::string s = std::to_string(n);
    // Only a single character gets a leading zero: 7 gives "07", 123 stays "123".
    return s.size() < 2 ? "0" + s : s;
}

std::string NomImageFiche(int lecon, int fiche) {
    // Three fiches per lesson: lesson 7, fiche 2 gives (7-1)*3+2 = 20.
    return "FICHE " + DeuxChiffres((lecon - 1) * 3 + fiche);
}

fs::path CheminImageFiche(const fs::path& dossierAppli, const std::string& nom) {
    if (nom.empty()) return {};
    std::error_code ec;
    fs::path dossier = sousDossierFiches(dossierAppli);
    std::string extension = ".Bmp";
    if (!dossier.empty()) {
        // The first name of the listing, in a fixed order, whatever the file system's order is.
        std::vector<std::string> noms;
        for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec))
            if (it->is_regular_file(ec)) noms.push_back(it->path().filename().string());
        // A folder that is empty, or whose first name has no dot, leaves the extension empty.
        extension.clear();
        if (!noms.empty()) {
            // The smallest name sorts the same on every file system. Its extension runs from the
            // first dot, so "a.b.bmp" yields ".b.bmp".
            const std::string& premier = *std::min_element(noms.begin(), noms.end());
            if (const auto point = premier.find('.'); point != std::string::npos)
                extension = premier.substr(point);
        }
    } else {
        dossier = dossierAppli;
    }
    const fs::path image = ResoutNomFichier(dossier / (nom + extension));
    // The result is empty unless a regular file is found there.
    if (image.empty() || !fs::is_regular_file(image, ec)) return {};
    return image;
}

std::string MotSouligne(std::string mot) {
    static const std::string avant = ". ;-_:/\\)()[]{}";
    static const std::string apres = ". ;-_:/_\\()[]{}";
    // At most one sign is removed at each end: "(mot)." gives "mot)".
    if (!mot.empty() && avant.find(mot.front()) != std::string::npos) mot.erase(0, 1);
    if (!mot.empty() && apres.find(mot.back()) != std::string::npos) mot.pop_back();
    return mot;
}

std::string TexteInfoBulle(std::string definition) {
    // A final CRLF is dropped as one line end, so it does not leave a lone CR behind.
    if (definition.ends_with("\r\n"))
        definition.resize(definition.size() - 2);
    else if (definition.ends_with('\n') || definition.ends_with('\r'))
        definition.pop_back();
    std::string t;
    t.reserve(definition.size());
    for (std::size_t i = 0; i < definition.size(); ++i) {
        const char c = definition[i];
        if (c == '\r' || c == '\n') {
            // A CRLF pair becomes one separator: "a\r\nb\r\n" gives "a / b".
            if (c == '\r' && i + 1 < definition.size() && definition[i + 1] == '\n') ++i;
            t += " / ";
        } else {
            t += c;
        }
    }
    return t;
}

} // namespace num
