#include "OutilsBas.h"

#include "platform/composants/EcritureFichier.h"
#include "platform/composants/LectureFichier.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* NomFichierReglages = "Fichiers.Dat";

std::string lettres(std::int16_t code) {
    switch (code) {
    case 1:
        return "FR";
    case 2:
        return "US";
    case 3:
        return "IT";
    case 4:
        return "SP";
    case 5:
        return "DE";
    case 6:
        return "PO";
    default:
        return {};
    }
}

// Names compare as the desktop platform compares them: without regard to case (ASCII and the accented
// Latin letters, as in "LÉAME.HLP").
std::string replier(std::string_view nom) {
    std::string r(nom);
    for (std::size_t i = 0; i < r.size(); ++i) {
        const auto c = static_cast<unsigned char>(r[i]);
        if (c >= 'A' && c <= 'Z') {
            r[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < r.size()) {
            const auto d = static_cast<unsigned char>(r[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97) r[i + 1] = static_cast<char>(d + 0x20);
            ++i;
        }
    }
    return r;
}

bool fichierOrdinaire(const fs::path& chemin) {
    std::error_code ec;
    return fs::is_regular_file(chemin, ec);
}

// The plain files of a folder, names folded, for the language detection.
class ContenuDossier {
public:
    explicit ContenuDossier(const std::string& dossier) : m_dossier(dossier) {
        std::error_code ec;
        for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
            std::error_code ec2;
            if (it->is_regular_file(ec2)) m_noms.push_back(replier(it->path().filename().string()));
        }
    }

    bool contient(std::string_view nom) const {
        if (fichierOrdinaire(fs::path(m_dossier) / nom)) return true;
        const std::string cherche = replier(nom);
        for (const std::string& n : m_noms)
            if (n == cherche) return true;
        return false;
    }

private:
    std::string m_dossier;
    std::vector<std::string> m_noms;
};

struct GroupeLangue {
    std::int16_t code;
    std::vector<std::string_view> fichiers;
};

} // namespace

bool OutilsBas::setFichiers(bool ecrire) {
    const std::string chemin = m_dossierAppli + NomFichierReglages;
    if (!ecrire) {
        std::string texte;
        const comp::Lecture lecture = comp::LitFichierRegulier(chemin, texte);
        if (lecture == comp::Lecture::Illisible) return false;
        if (lecture != comp::Lecture::Lue) {
            m_reglages[EntreeLangue] = "2";
            return true;
        }
        // Lines end in CR LF; a bare CR or LF, as left by other editors, ends a line as well.
        std::size_t pos = 0;
        for (int i = 0; i < NombreEntrees && pos < texte.size(); ++i) {
            const std::size_t fin = std::min(texte.find_first_of("\r\n", pos), texte.size());
            m_reglages[static_cast<std::size_t>(i)] = texte.substr(pos, fin - pos);
            pos = fin;
            if (pos < texte.size() && texte[pos] == '\r') ++pos;
            if (pos < texte.size() && texte[pos] == '\n') ++pos;
        }
        return true;
    }

    std::string texte;
    for (const std::string& entree : m_reglages)
        texte += entree + "\r\n";
    // Whole or not at all: a failure never leaves it half written.
    std::string erreur;
    return comp::RemplaceFichier(chemin, texte, erreur);
}

std::string OutilsBas::codeLangue() const {
    return lettres(m_langue);
}

std::string OutilsBas::progIdDe(std::int16_t code) {
    return "MirRes" + lettres(code) + ".MirRes1";
}

bool OutilsBas::setLangue() {
    comp::Ref<comp::Inconnu> nouveau;
    if (comp::echoue(m_composants.creer(progIdDe(m_langue), comp::IidInconnu, nouveau)) || !nouveau)
        return false;
    m_objetLie = std::move(nouveau);
    return true;
}

std::optional<std::int16_t> OutilsBas::codeDeTexte(std::string_view texte) {
    std::size_t i = 0;
    while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t'))
        ++i;
    // The longest number at the start: sign, digits, decimal point, exponent.
    std::string nombre;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        if (texte[i] == '-') nombre += '-';
        ++i;
    }
    bool chiffres = false;
    while (i < texte.size() && texte[i] >= '0' && texte[i] <= '9')
        nombre += texte[i++], chiffres = true;
    if (i < texte.size() && texte[i] == '.') {
        nombre += texte[i++];
        while (i < texte.size() && texte[i] >= '0' && texte[i] <= '9')
            nombre += texte[i++], chiffres = true;
    }
    if (!chiffres) return std::int16_t{0};
    if (i < texte.size() && (texte[i] == 'e' || texte[i] == 'E' || texte[i] == 'd' || texte[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exposant = "e";
        if (j < texte.size() && (texte[j] == '+' || texte[j] == '-')) exposant += texte[j++];
        const std::size_t debut = j;
        while (j < texte.size() && texte[j] >= '0' && texte[j] <= '9')
            exposant += texte[j++];
        if (j > debut) nombre += exposant;
    }
    double valeur = 0;
    const auto [fin, ec] = std::from_chars(nombre.data(), nombre.data() + nombre.size(), valeur);
    if (ec == std::errc::result_out_of_range) {
        // A negative exponent made it too small to matter: it rounds to 0; otherwise it is too large.
        if (nombre.find("e-") != std::string::npos) return std::int16_t{0};
        return std::nullopt;
    }
    if (ec != std::errc()) return std::int16_t{0};
    const double arrondi = std::nearbyint(valeur); // the default rounding: halves to even
    if (!(arrondi >= -32768.0 && arrondi <= 32767.0)) return std::nullopt;
    return static_cast<std::int16_t>(arrondi);
}

std::int16_t OutilsBas::detecterLangue(const std::string& dossier) {
    // Tried in this order; the first group with one of its files present wins.
    static const GroupeLangue Groupes[] = {
        {1, {"DEMO-INS.HLP", "PERSONNEL.GAM", "CATAL-FR.HLP"}},
        {3, {"DIMO-INS.HLP", "PERSONALE.GAM", "CATAL-IT.HLP"}},
        {2, {"README.HLP", "CUSTOMERS.GAM", "CATAL-US.HLP", "HELPTIME.HLP"}},
        {4, {"LEAME.HLP", "L\u00C9AME.HLP", "CATAL-ES.HLP", "AYUDAORA.HLP"}},
        {5, {"XXXX.HLP"}},
    };
    const ContenuDossier contenu(dossier);
    for (const GroupeLangue& g : Groupes)
        for (std::string_view f : g.fichiers)
            if (contenu.contient(f)) return g.code;
    return 2;
}

void OutilsBas::choixLangue() {
    const auto code = codeDeTexte(m_reglages[EntreeLangue]);
    if (!code) return; // outside 16 bits: the step is abandoned
    m_langue = *code;
    if (m_langue == 0) {
        m_langue = detecterLangue(m_dossierAppli);
        m_reglages[EntreeLangue] = std::to_string(m_langue);
        if (!setFichiers(true)) return;
    }
    setLangue(); // a library that is not installed is no error
}
