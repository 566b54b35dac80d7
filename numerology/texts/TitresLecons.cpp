#include "texts/TitresLecons.h"

#include "calc/Cp1252.h"
#include "files/Chemins.h"
#include "texts/DocumentRtf.h"
#include "texts/LecteurSections.h"
#include "texts/Lignes.h"
#include "texts/ReglesCours.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTextDocument>
#include <fstream>
#include <iterator>
#include <system_error>

namespace num {

namespace fs = std::filesystem;

namespace {

// The cache is a few hundred bytes; anything much larger is not ours.
constexpr std::uintmax_t TailleMaxCache = 64 * 1024;

} // namespace

fs::path TitresLecons::FichierLecons(const fs::path& dossierAppli) {
    const fs::path brouille = ResoutNomFichier(dossierAppli / "Lecons.Ryy");
    if (!brouille.empty()) return brouille;
    const fs::path simple = ResoutNomFichier(dossierAppli / "Lecons.Rtf");
    return simple.empty() ? dossierAppli / "Lecons.Rtf" : simple;
}

std::string TitresLecons::DateFichier(const fs::path& fichier) {
    const QFileInfo info(QString::fromStdString(fichier.string()));
    if (!info.isFile()) return {};
    return info.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")).toStdString();
}

bool TitresLecons::APerime(const fs::path& lecons) const {
    std::error_code ec;
    if (!fs::is_regular_file(m_cache, ec)) return true;
    std::ifstream in(m_cache, std::ios::binary);
    std::string premiere;
    if (!in || !std::getline(in, premiere)) return true;
    if (!premiere.empty() && premiere.back() == '\r') premiere.pop_back();
    // The whole date and time: a lessons file changed later on the same day must still be read again.
    return premiere != DateFichier(lecons);
}

std::vector<std::string> TitresLecons::Reconstruit(const fs::path& lecons, LecteurSections& lecteur,
                                                   const std::function<void(double)>& avance) {
    std::vector<std::string> titres;
    // Blank titles from a file that cannot be read would stay cached until the file changes.
    if (!lecteur.RaisonIllisible(lecons.string()).empty()) return titres;
    std::string texte = DateFichier(lecons) + "\r\n";
    for (int i = 1; i <= NombreLecons; ++i) {
        if (avance) avance(static_cast<double>(i) / NombreLecons);
        const std::string section =
            lecteur.GetSection(lecons.string(), "LECON " + DeuxChiffres(i), true, true);
        titres.push_back(PremiereLigne(section));
        texte += utf8VersCp1252(titres.back()) + "\r\n";
    }
    // Whole or not at all: a reader never meets half a cache.
    std::string erreur;
    RemplaceFichier(m_cache.string(), texte, erreur);
    return titres;
}

std::vector<std::string> TitresLecons::Lit() const {
    std::vector<std::string> titres;
    std::error_code ec;
    if (!fs::is_regular_file(m_cache, ec) || fs::file_size(m_cache, ec) > TailleMaxCache || ec) return titres;
    std::ifstream in(m_cache, std::ios::binary);
    const std::string texte((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto lignes = DecoupeLignes(texte);
    for (std::size_t i = 1; i < lignes.size() && titres.size() < NombreLecons; ++i)
        titres.push_back(cp1252VersUtf8(std::string_view(texte).substr(lignes[i].debut, lignes[i].longueur)));
    return titres;
}

std::string TitresLecons::PremiereLigne(const std::string& rtf) {
    QTextDocument document;
    ChargeRtf(document, rtf);
    const QString texte = document.toPlainText();
    const auto fin = texte.indexOf(QLatin1Char('\n'));
    if (fin < 0) return {};
    return texte.left(fin).trimmed().toStdString();
}

} // namespace num
