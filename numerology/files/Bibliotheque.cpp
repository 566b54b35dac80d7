/*
 * Builds the library of chart files: it finds .num files in a folder tree and reads each into a
 * FicheBibliotheque, with its display name, search text and key numbers. It also filters those
 * records with a typed search. BalayageDossiers keeps, for each folder, the file stamps seen at
 * the last scan. A rescan therefore reads only new or changed files, hands them over in batches
 * and returns the paths that have gone. FiltreBibliotheque parses the search once into plain
 * words, key:value ranges and kind words, and accepte tests each record against all of them. The
 * library folders are stored as a text file of absolute paths, one per line.
 */
#include "files/Bibliotheque.h"

#include "calc/AnalyseNoms.h"
#include "calc/Cp1252.h"
#include "calc/DateNaissance.h"
#include "calc/Lettres.h"
#include "calc/NomComplet.h"
#include "calc/Reductions.h"
#include "files/Chemins.h"
#include "files/ControleTheme.h"
#include "platform/composants/LectureFichier.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <dirent.h>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace num {
namespace {

bool finitParNum(const std::string& nom) {
    // A name of exactly four characters such as ".num" is refused, because something must come
    // before the extension. Case is ignored, so "A.NUM" matches.
    if (nom.size() <= 4) return false;
    std::string ext = nom.substr(nom.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".num";
}

// In capitals without accents, apostrophes and hyphens: "ndiaye" finds "N'Diaye", "jean-marie" "Jean-Marie".
std::string sansSignes(std::string cp1252) {
    cp1252 = NormaliseNom(cp1252);
    std::erase_if(cp1252, [](char c) { return c == '\'' || c == '-' || c == '\x92' || c == '\x96'; });
    return cp1252;
}

// Typed text and file names are UTF-8. They are converted to cp1252 first, so they compare with
// the names read from charts.
std::string normalise(const std::string& utf8) {
    return sansSignes(utf8VersCp1252(utf8));
}

bool estDossier(const std::string& chemin, struct stat& st) {
    return ::stat(chemin.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Depth first, each folder's own files before its subfolders', both in name order.
void cheminsNum(const std::string& dossier, int profondeur, std::set<std::pair<dev_t, ino_t>>& vus,
                std::vector<std::string>& chemins) {
    std::vector<std::string> fichiers, sousDossiers;
    DIR* d = ::opendir(dossier.c_str());
    // A folder that cannot be opened adds nothing, and no error is given.
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const std::string nom = e->d_name;
        // Hidden entries, along with "." and "..", are skipped.
        if (nom.empty() || nom[0] == '.') continue;
        if (finitParNum(nom)) {
            fichiers.push_back(nom);
        } else if (profondeur > 0 &&
                   (e->d_type == DT_DIR || e->d_type == DT_LNK || e->d_type == DT_UNKNOWN)) {
            sousDossiers.push_back(nom);
        }
    }
    ::closedir(d);
    std::sort(fichiers.begin(), fichiers.end());
    std::sort(sousDossiers.begin(), sousDossiers.end());
    for (const std::string& f : fichiers)
        chemins.push_back(dossier + f);
    for (const std::string& s : sousDossiers) {
        const std::string chemin = dossier + s + "/";
        struct stat st {};
        // The set of device and inode pairs stops a link loop, or a folder reached twice through
        // links, from being walked again.
        if (!estDossier(chemin, st) || !vus.insert({st.st_dev, st.st_ino}).second) continue;
        // The depth drops by one at each level. At zero, no subfolders are collected, so the walk
        // stops.
        cheminsNum(chemin, profondeur - 1, vus, chemins);
    }
}

// "12", "1980-1989"; nothing when the text is no number or range.
std::optional<std::pair<int64_t, int64_t>> bornes(std::string_view v) {
    // The whole text must be a number: "7a" and "" give nothing.
    auto nombre = [](std::string_view s) -> std::optional<int64_t> {
        int64_t n = 0;
        const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
        return n;
    };
    // The search for '-' starts at index 1, so a leading minus is a sign: "-3" is the single value
    // -3, "3-5" is 3 to 5, and "5-3" is swapped into 3 to 5.
    const std::size_t tiret = v.find('-', 1);
    if (tiret == std::string_view::npos) {
        const auto n = nombre(v);
        if (!n) return std::nullopt;
        return std::pair{*n, *n};
    }
    const auto a = nombre(v.substr(0, tiret));
    const auto b = nombre(v.substr(tiret + 1));
    if (!a || !b) return std::nullopt;
    return std::pair{std::min(*a, *b), std::max(*a, *b)};
}

// The kind names that a genre: search term may match, each compared after normalising.
constexpr const char* GenresConnus[] = {"personne", "saisie simplifiée", "société"};

} // namespace

// Any value other than the two known ones reads as "personne".
std::string TexteGenre(int16_t genre) {
    switch (genre) {
    case GenreSociete:
        return "société";
    case GenreSimplifie:
        return "saisie simplifiée";
    default:
        return "personne";
    }
}

EmpreinteFichier EmpreinteDe(const std::string& chemin) {
    struct stat st {};
    // When stat fails, the stamp is the default one. A rescan then compares against that default.
    if (::stat(chemin.c_str(), &st) != 0) return {};
    // The modification time in nanoseconds, together with size and inode, makes the stamp. A file
    // replaced under the same name usually gets a new inode and so counts as changed.
    return {static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<int64_t>(st.st_size), static_cast<uint64_t>(st.st_ino)};
}

FicheBibliotheque LitFicheBibliotheque(const std::string& chemin, const DateCalc& aujourdhui) {
    FicheBibliotheque f;
    f.chemin = chemin;
    const std::size_t barre = chemin.rfind('/');
    // For example, "/a/b/x.num" gives "/a/b/" and "x.num". A path without a slash gives an empty
    // folder and the whole path as file name.
    f.dossier = barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
    f.fichier = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
    f.empreinte = EmpreinteDe(chemin);
    LectureTheme l = LitThemeControle(chemin);
    // An unreadable chart still gets a record, shown and searched by its file name, with the
    // reason kept and lisible not set to true.
    if (l.etat != EtatLecture::Lu) {
        f.raison = std::move(l.raison);
        f.nom = f.fichier;
        f.recherche = normalise(f.fichier);
        return f;
    }
    f.lisible = true;
    f.fiche = l.fiche;
    const FicheTheme& t = f.fiche;
    f.nom = cp1252VersUtf8(NomRogne(t.Noms[0]));
    const std::string prenom = NomRogne(t.Noms[1]);
    // The first name is appended unless the chart is a company's.
    if (t.Genre != GenreSociete && !prenom.empty()) f.nom += " " + cp1252VersUtf8(prenom);
    std::string noms;
    // Every name line, together with the file name, feeds the search text, so names that are not
    // displayed still match.
    for (const std::string& n : t.Noms)
        noms += NomRogne(n) + " ";
    f.recherche = sansSignes(noms + utf8VersCp1252(f.fichier));

    AnalyseNoms a;
    a.AnalyseTheme(t);
    const DateNaissance naissance = DateNaissance::de(t);
    f.cv = CheminDeVie(t).cv;
    f.expression = ReduitMaitre(a.Expression);
    f.intime = ReduitMaitre(a.voyelles(PorteeNomEntier));
    f.ap = Reduit(AnneePerso(naissance, aujourdhui.AnneeCalc), 9);
    f.age = AgeAu(naissance, aujourdhui.JourCalc, aujourdhui.MoisCalc, aujourdhui.AnneeCalc);
    return f;
}

std::vector<std::string> FichiersNum(const std::string& dossier) {
    std::vector<std::string> noms;
    // An empty folder means the current directory. This listing does not look into subfolders.
    DIR* d = ::opendir(dossier.empty() ? "." : dossier.c_str());
    if (!d) return noms;
    while (const dirent* e = ::readdir(d)) {
        const std::string nom = e->d_name;
        if (!nom.empty() && nom[0] != '.' && finitParNum(nom)) noms.push_back(nom);
    }
    ::closedir(d);
    std::sort(noms.begin(), noms.end());
    return noms;
}

std::vector<std::string> CheminsNum(const std::string& dossierDonne, int profondeur) {
    std::vector<std::string> chemins;
    const std::string dossier = dossierDonne.empty() ? std::string("./") : AvecBarre(dossierDonne);
    std::set<std::pair<dev_t, ino_t>> vus;
    struct stat st {};
    if (!estDossier(dossier, st)) return chemins;
    // The starting folder is recorded first, so a link back to it is not walked.
    vus.insert({st.st_dev, st.st_ino});
    cheminsNum(dossier, profondeur, vus, chemins);
    return chemins;
}

std::vector<std::string>
BalayageDossiers::balaye(const std::string& dossierDonne, const DateCalc& aujourdhui,
                         const std::function<void(std::vector<FicheBibliotheque>&&)>& parLot,
                         std::size_t tailleLot, const std::function<bool()>& arret) {
    const std::string dossier = AvecBarre(dossierDonne);
    // This is a reference into m_vus. It is replaced at the end by what this scan saw.
    std::map<std::string, EmpreinteFichier>& vus = m_vus[dossier];
    std::map<std::string, EmpreinteFichier> maintenant;
    std::vector<FicheBibliotheque> lot;
    for (const std::string& chemin : CheminsNum(dossier)) {
        // On a stop, every path known from before is kept with its old stamp, so an interrupted
        // scan does not report files as gone.
        if (arret && arret()) {
            // What was not looked at stays as it was known.
            for (const auto& [chemin, e] : vus)
                maintenant.try_emplace(chemin, e);
            break;
        }
        // An ignored path is not put in maintenant, so one known from an earlier scan is returned
        // as gone.
        if (std::find(m_ignores.begin(), m_ignores.end(), chemin) != m_ignores.end()) continue;
        const EmpreinteFichier e = EmpreinteDe(chemin);
        maintenant[chemin] = e;
        const auto avant = vus.find(chemin);
        // An unchanged stamp means the file is not read again, and its old record stands.
        if (avant != vus.end() && avant->second == e) continue;
        lot.push_back(LitFicheBibliotheque(chemin, aujourdhui));
        // The file as it was read: a change during the read is seen next time.
        maintenant[chemin] = lot.back().empreinte;
        // A batch size of zero is treated as one.
        if (lot.size() >= std::max<std::size_t>(tailleLot, 1)) {
            parLot(std::move(lot));
            lot.clear();
        }
    }
    if (!lot.empty()) parLot(std::move(lot));
    std::vector<std::string> partis;
    // Paths known before but not seen this time are the ones that have gone.
    for (const auto& [chemin, e] : vus)
        if (!maintenant.contains(chemin)) partis.push_back(chemin);
    vus = std::move(maintenant);
    return partis;
}

void BalayageDossiers::oublie(const std::string& dossier) {
    // The next scan of this folder reads every file again.
    m_vus.erase(AvecBarre(dossier));
}

// For example, "cv:7 genre:soc dupont" gives the term Cv from 7 to 7, the kind word "SOC" and the
// plain word "DUPONT". Words are split on white space.
FiltreBibliotheque::FiltreBibliotheque(const std::string& texte) {
    std::size_t i = 0;
    while (i < texte.size()) {
        while (i < texte.size() && std::isspace(static_cast<unsigned char>(texte[i])))
            ++i;
        std::size_t fin = i;
        while (fin < texte.size() && !std::isspace(static_cast<unsigned char>(texte[fin])))
            ++fin;
        const std::string mot = texte.substr(i, fin - i);
        i = fin;
        if (mot.empty()) continue;
        const std::size_t deux = mot.find(':');
        if (deux != std::string::npos) {
            // The key is normalised, so "Cv", "cv" and "CV" are the same key.
            const std::string cle = normalise(mot.substr(0, deux));
            const std::string valeur = mot.substr(deux + 1);
            static const std::map<std::string, Cle> cles = {
                {"CV", Cle::Cv},   {"EXP", Cle::Exp},   {"INT", Cle::Int},   {"AP", Cle::Ap},
                {"AGE", Cle::Age}, {"JOUR", Cle::Jour}, {"MOIS", Cle::Mois}, {"ANNEE", Cle::Annee}};
            if (cle == "GENRE") {
                // An empty value is skipped, since the term may still be being typed.
                if (valeur.empty()) continue;
                const std::string g = normalise(valeur);
                // A kind word matches when it begins the kind or begins one of its words: "simp"
                // matches "saisie simplifiée". An unknown kind word is still stored, but the
                // search then accepts nothing.
                const bool connu = std::any_of(std::begin(GenresConnus), std::end(GenresConnus), [&](const char* k) {
                    const std::string genre = normalise(k);
                    return genre.starts_with(g) || genre.find(" " + g) != std::string::npos;
                });
                if (!connu) {
                    m_erreurs.push_back("Terme non compris : " + mot +
                                        " (genre:personne, genre:simplifiee ou genre:societe)");
                    m_impossible = true;
                }
                m_genres.push_back(g);
                continue;
            }
            if (const auto c = cles.find(cle); c != cles.end()) {
                if (valeur.empty()) continue; // still being typed
                if (const auto b = bornes(valeur)) {
                    m_termes.push_back({c->second, b->first, b->second});
                } else {
                    m_erreurs.push_back("Terme non compris : " + mot + " (un nombre ou un intervalle, comme " +
                                        mot.substr(0, deux) + ":7 ou " + mot.substr(0, deux) + ":3-5)");
                    m_impossible = true;
                }
                continue;
            }
            // A word before the colon that is no key: a key mistyped, not a name.
            if (!cle.empty() && std::all_of(cle.begin(), cle.end(), EstLettre)) {
                if (valeur.empty()) continue; // still being typed
                m_erreurs.push_back("Terme non compris : " + mot +
                                    " (les termes sont cv, exp, int, ap, age, jour, mois, annee et genre)");
                m_impossible = true;
                continue;
            }
        }
        // A word that normalises to nothing, such as "-", is dropped.
        std::string n = normalise(mot);
        if (!n.empty()) m_mots.push_back(std::move(n));
    }
}

// Lists the name lines that are not displayed and that hold a search word found in neither the
// displayed name nor the file name. These names explain why a record matched.
std::vector<std::string> FiltreBibliotheque::nomsCaches(const FicheBibliotheque& f) const {
    std::vector<std::string> trouves;
    if (!f.lisible || m_mots.empty()) return trouves;
    const std::string visible = normalise(f.nom) + " " + normalise(f.fichier);
    // A company shows only its first name line, and a person shows the first two.
    const std::size_t premier = f.fiche.Genre == GenreSociete ? 1 : 2;
    for (std::size_t i = premier; i < f.fiche.Noms.size(); ++i) {
        const std::string nom = NomRogne(f.fiche.Noms[i]);
        if (nom.empty()) continue;
        const std::string n = sansSignes(nom);
        const bool trouve = std::any_of(m_mots.begin(), m_mots.end(), [&](const std::string& m) {
            return visible.find(m) == std::string::npos && n.find(m) != std::string::npos;
        });
        if (trouve) trouves.push_back(cp1252VersUtf8(nom));
    }
    return trouves;
}

bool FiltreBibliotheque::accepte(const FicheBibliotheque& f) const {
    // A term that could not be understood makes every record fail, so a search that is not clear
    // shows nothing.
    if (m_impossible) return false;
    for (const std::string& m : m_mots)
        if (f.recherche.find(m) == std::string::npos) return false;
    // Plain words alone can also match unreadable files, through their file name.
    if (m_termes.empty() && m_genres.empty()) return true;
    if (!f.lisible) return false;
    for (const Terme& t : m_termes) {
        int64_t v = 0;
        switch (t.cle) {
        case Cle::Cv:
            v = f.cv;
            break;
        case Cle::Exp:
            v = f.expression;
            break;
        case Cle::Int:
            v = f.intime;
            break;
        case Cle::Ap:
            v = f.ap;
            break;
        case Cle::Age:
            v = f.age;
            break;
        case Cle::Jour:
            v = f.fiche.JourNaiss;
            break;
        case Cle::Mois:
            v = f.fiche.MoisNaiss;
            break;
        case Cle::Annee:
            v = f.fiche.AnneeNaiss;
            break;
        }
        // Both bounds are inclusive: "age:30-40" accepts 30 and 40.
        if (v < t.min || v > t.max) return false;
    }
    if (!m_genres.empty()) {
        const std::string genre = normalise(TexteGenre(f.fiche.Genre));
        // Any word of the kind may be typed: "simplifiee" as well as "saisie".
        for (const std::string& g : m_genres)
            if (!genre.starts_with(g) && genre.find(" " + g) == std::string::npos) return false;
    }
    return true;
}

std::vector<std::string> LitDossiersBibliotheque(const std::string& fichier) {
    std::vector<std::string> dossiers;
    std::string texte;
    // A file that cannot be read as a regular file gives no folders.
    if (comp::LitFichierRegulier(fichier, texte, 1 << 20) != comp::Lecture::Lue) return dossiers;
    std::set<std::string> vus;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        std::string ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;
        // Line ends written as "\r\n" are accepted.
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        // Only absolute paths in valid UTF-8 are kept. Duplicates are dropped once the trailing
        // slash is added, so "/a" and "/a/" count once.
        if (ligne.empty() || ligne[0] != '/' || !EstUtf8(ligne)) continue;
        ligne = AvecBarre(ligne);
        if (vus.insert(ligne).second) dossiers.push_back(ligne);
    }
    return dossiers;
}

bool EcritDossiersBibliotheque(const std::string& fichier, const std::vector<std::string>& dossiers,
                               std::string& erreur) {
    std::string texte;
    for (const std::string& d : dossiers)
        if (d.find('\n') == std::string::npos) texte += d + "\n"; // one folder a line

    return RemplaceFichier(fichier, texte, erreur);
}

} // namespace num
