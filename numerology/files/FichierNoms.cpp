/*
 * Reads and writes the variant-name file beside a chart. LitFichierNoms opens only a regular file
 * and passes at most 64 KiB of whole lines to LitTexteNoms. LitTexteNoms checks each line with
 * analyseLigne and stops at the first fault, keeping the variants before it. TexteNoms and champ
 * build the text back, one line of tab-separated fields per variant.
 */
#include "files/FichierNoms.h"

#include "calc/Cp1252.h"
#include "calc/FicheTheme.h"
#include "files/Chemins.h"
#include "files/Texte.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace num {
namespace {

constexpr std::string_view Personne = "personne";
constexpr std::string_view Societe = "société";
// Seven names of 50 characters, each at most 3 bytes in UTF-8, the kind and the tabs.
constexpr std::size_t MaxOctetsLigne = 7 * 50 * 3 + 16;
// More than any valid file holds: the rest of a bigger file is not read.
constexpr std::size_t MaxOctetsFichier = 64 * 1024;

// Splits on every tab and keeps empty fields, so at least one field always comes back: "a", "",
// "b" for a, tab, tab, b.
std::vector<std::string_view> champs(std::string_view ligne) {
    std::vector<std::string_view> r;
    for (;;) {
        const std::size_t t = ligne.find('\t');
        r.push_back(ligne.substr(0, t));
        if (t == std::string_view::npos) return r;
        ligne.remove_prefix(t + 1);
    }
}

bool controle(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

// Why a line cannot be a variant, or "" when v holds it.
std::string analyseLigne(std::string_view ligne, VarianteNom& v) {
    if (ligne.size() > MaxOctetsLigne) return "ligne trop longue";
    if (!EstUtf8(ligne)) return "texte qui n'est pas en UTF-8";
    const std::vector<std::string_view> c = champs(ligne);
    v = VarianteNom{};
    if (c[0] == Societe)
        v.societe = true;
    else if (c[0] != Personne)
        return "« personne » ou « société » attendu en tête de ligne";
    // The count includes the kind: a company has kind and name only; a person has kind, surname
    // and up to six given names.
    const std::size_t maxChamps = v.societe ? 2 : 8;
    if (c.size() < 2 || c.size() > maxChamps)
        return v.societe ? "une société n'a qu'un nom" : "un nom et six prénoms au plus";
    for (std::size_t i = 1; i < c.size(); ++i) {
        if (controle(c[i])) return "caractère de contrôle dans un nom";
        // The limit is counted in cp1252 characters after trimming, so 50 accented letters, 100
        // bytes of UTF-8, still pass.
        if (Trim(utf8VersCp1252(c[i])).size() > static_cast<std::size_t>(LongueurNom))
            return "nom de plus de 50 caractères";
    }
    v.nom = Trim(c[1]);
    for (std::size_t i = 2; i < c.size(); ++i)
        v.prenoms[i - 2] = Trim(c[i]);
    return {};
}

} // namespace

LectureNoms LitTexteNoms(std::string_view texte) {
    LectureNoms r;
    if (texte.starts_with("\xEF\xBB\xBF")) texte.remove_prefix(3);
    int numero = 0;
    while (!texte.empty()) {
        // Blank lines are counted too, so the line reported is the one an editor shows.
        ++numero;
        const std::size_t fin = texte.find('\n');
        std::string_view ligne = texte.substr(0, fin);
        texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 1);
        if (ligne.ends_with('\r')) ligne.remove_suffix(1);
        if (Trim(ligne).empty()) continue;
        VarianteNom v;
        std::string raison = analyseLigne(ligne, v);
        // A well-formed variant that vide() reports empty is skipped and does not count towards
        // the limit.
        if (raison.empty() && v.vide()) continue;
        // Eight variants are accepted; a ninth valid line is a fault reported at its own line.
        if (raison.empty() && r.variantes.size() >= static_cast<std::size_t>(MaxVariantes))
            raison = "plus de 8 variantes";
        if (!raison.empty()) {
            r.complet = false;
            r.ligne = numero;
            r.raison = std::move(raison);
            return r;
        }
        r.variantes.push_back(std::move(v));
    }
    return r;
}

LectureNoms LitFichierNoms(const std::string& chemin) {
    LectureNoms r;
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) {
        if (errno == ENOENT) return r;
        r.complet = false;
        r.raison = TexteErreurSysteme(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.complet = false;
        r.raison = "ce n'est pas un fichier ordinaire";
        return r;
    }
    // Non-blocking: a FIFO put in the file's place since the check must not hang the program.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    // fstat on the descriptor checks the file actually opened, which may not be the one stat saw.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.complet = false;
        r.raison = fd < 0 ? TexteErreurSysteme(errno) : "ce n'est pas un fichier ordinaire";
        if (fd >= 0) ::close(fd);
        return r;
    }
    std::string texte;
    char tampon[8192];
    bool erreur = false;
    // Reading stops once past the limit, so at most one 8 KiB buffer beyond it is read.
    while (texte.size() <= MaxOctetsFichier) {
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) erreur = true;
        if (n <= 0) break;
        texte.append(tampon, static_cast<std::size_t>(n));
    }
    ::close(fd);
    const bool tronque = texte.size() > MaxOctetsFichier;
    if (tronque) {
        // Only whole lines are read.
        texte.resize(MaxOctetsFichier);
        // Cut back to the last line end within the limit; with none, nothing is parsed.
        texte.resize(texte.rfind('\n') == std::string::npos ? 0 : texte.rfind('\n') + 1);
    }
    r = LitTexteNoms(texte);
    // A fault found in the lines keeps its own reason and line; only an otherwise clean reading
    // reports the cut or the error, with ligne 0.
    if (r.complet && (tronque || erreur)) {
        r.complet = false;
        r.raison = erreur ? "lecture interrompue" : "fichier trop long";
    }
    return r;
}

namespace {

// A name as one field: a tab or a line end typed into it would split the line.
std::string champ(std::string_view nom) {
    std::string s = Trim(nom);
    // Tabs and line ends become spaces here, so a written name never splits its field or line.
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return s;
}

} // namespace

std::string TexteNoms(const std::vector<VarianteNom>& variantes) {
    std::string s;
    for (const VarianteNom& v : variantes) {
        if (v.vide()) continue;
        s += v.societe ? Societe : Personne;
        s += '\t';
        s += champ(v.nom);
        if (!v.societe) {
            std::size_t n = v.prenoms.size();
            // Trailing empty given names are dropped, while inner ones stay as empty fields so
            // later names keep their places: Paul, "", Luc, "" is written as Paul, an empty field,
            // Luc.
            while (n > 0 && Trim(v.prenoms[n - 1]).empty())
                --n;
            for (std::size_t i = 0; i < n; ++i)
                s += '\t' + champ(v.prenoms[i]);
        }
        s += '\n';
    }
    return s;
}

bool EcritFichierNoms(const std::string& chemin, const std::vector<VarianteNom>& variantes,
                      std::string& erreur) {
    return RemplaceFichier(chemin, TexteNoms(variantes), erreur);
}

std::string CheminNoms(const std::string& cheminTheme) {
    const std::size_t barre = cheminTheme.rfind('/');
    const std::size_t point = cheminTheme.rfind('.');
    // An extension counts only after the last slash and not as the name's first character:
    // "/a/MartinPL.num" gives "/a/MartinPL.noms", "/a/.cache" gives "/a/.cache.noms".
    const bool extension = point != std::string::npos && (barre == std::string::npos || point > barre + 1);
    return (extension ? cheminTheme.substr(0, point) : cheminTheme) + ".noms";
}

} // namespace num
