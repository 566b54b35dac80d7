/*
 * Reads, writes and checks the practitioner's file and its logo. champs() pairs each key with its
 * member, so LitTexte and Texte share one set of names and Texte writes one order. uneLigne cleans
 * every value both when it is read and when it is written. Lit checks that the file is regular and
 * caps its size before LitTexte parses it. EnregistreLogo checks a picture through LitLogo and
 * copies it beside the file under one of the two names LitTexte accepts; ImageLogo reads that copy
 * back through LitLogo, so a changed file is checked again.
 */
#include "texts/Praticien.h"

#include "files/DossiersSysteme.h"
#include "platform/composants/EcritureFichier.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <array>
#include <cerrno>
#include <utility>

namespace num {
namespace {

// Member pointers, one per field. Their order is the order of the lines Texte writes.
std::array<std::pair<const char*, std::string Praticien::*>, 7> champs() {
    return {{{"nom", &Praticien::nom},
             {"adresse", &Praticien::adresse},
             {"telephone", &Praticien::telephone},
             {"courriel", &Praticien::courriel},
             {"site", &Praticien::site},
             {"signature", &Praticien::signature},
             {"logo", &Praticien::logo}}};
}

// One line per value: line ends and control characters become blanks; at most LigneMax characters.
QString uneLigne(const QString& s, bool* coupe = nullptr) {
    QString t = s;
    for (QChar& c : t)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)) c = QLatin1Char(' ');
    t = t.trimmed();
    if (t.size() > Praticien::LigneMax) {
        // Never half of a character written as a surrogate pair.
        t.truncate(t[Praticien::LigneMax - 1].isHighSurrogate() ? Praticien::LigneMax - 1
                                                                : Praticien::LigneMax);
        t = t.trimmed();
        if (coupe) *coupe = true;
    }
    return t;
}

// "<svg" must appear within the first 4096 bytes.
bool estSvg(const QByteArray& octets) {
    // An SVG is XML whose root is <svg>; the renderer alone accepts too much (an empty document).
    const QByteArray debut = octets.left(4096);
    if (!debut.contains("<svg")) return false;
    QSvgRenderer r(octets);
    // A document without a usable default size is refused as well, since ImageDe could not size
    // its picture.
    return r.isValid() && !r.defaultSize().isEmpty();
}

bool estPng(const QByteArray& octets) {
    // The eight-byte PNG signature first, then a full decode.
    if (!octets.startsWith("\x89PNG\r\n\x1a\n")) return false;
    QImage im;
    return im.loadFromData(octets, "PNG") && !im.isNull();
}

QString dossierDe(const std::string& chemin) {
    // The folder of the given file, with a trailing slash, so the logo always lives beside the
    // practitioner's file.
    return QFileInfo(QString::fromStdString(chemin)).absolutePath() + QLatin1Char('/');
}

} // namespace

std::string Praticien::Chemin() {
    const SourcesSysteme sources = SourcesPosix();
    // When the sources give no data-folder function, or it returns nothing, the name stays
    // relative to the current directory.
    std::string dossier = sources.dossierDonnees ? sources.dossierDonnees() : std::string();
    if (!dossier.empty() && dossier.back() != '/') dossier += '/';
    return dossier + "Praticien.txt";
}

Praticien Praticien::Lit(const std::string& chemin) {
    std::vector<std::string> ignores;
    return Lit(chemin, ignores);
}

Praticien Praticien::Lit(const std::string& chemin, std::vector<std::string>& avertissements) {
    Praticien p;
    const QString nom = QString::fromStdString(chemin);
    const QFileInfo info(nom);
    // A link whose target is gone is neither absent nor a file, so it gets the warning below
    // instead of a silent empty block.
    if (!info.exists() && !info.isSymLink()) return p;
    const std::string ignore = " : il est ignoré.";
    // Only a regular file: a FIFO would block, a folder is not ours.
    if (!info.isFile()) {
        avertissements.push_back("Le fichier du praticien " + chemin + " n'est pas un fichier ordinaire" +
                                 ignore);
        return p;
    }
    QFile f(nom);
    if (!f.open(QIODevice::ReadOnly)) {
        avertissements.push_back("Le fichier du praticien " + chemin + " est illisible (" +
                                 f.errorString().toStdString() + ")" + ignore);
        return p;
    }
    // One byte more than the limit tells an oversized file apart from one of exactly TailleMax
    // bytes.
    QByteArray octets = f.read(TailleMax + 1);
    if (octets.size() > TailleMax) {
        // The last line read may be cut anywhere: it is dropped.
        octets.truncate(TailleMax);
        // lastIndexOf gives -1 when no line end is found, so the whole content is then dropped.
        octets.truncate(octets.lastIndexOf('\n') + 1);
        avertissements.push_back("Le fichier du praticien " + chemin +
                                 " dépasse 64 Ko : seul son début est lu.");
    }
    bool coupe = false;
    p = LitTexte(std::string_view(octets.constData(), std::size_t(octets.size())), &coupe);
    if (coupe)
        avertissements.push_back("Le fichier du praticien " + chemin + " a une ligne de plus de " +
                                 std::to_string(LigneMax) + " caractères : elle est coupée.");
    return p;
}

Praticien Praticien::LitTexte(std::string_view octets, bool* coupe) {
    Praticien p;
    const QString texte = QString::fromUtf8(octets.data(), qsizetype(octets.size()));
    for (const QString& ligne : texte.split(QLatin1Char('\n'))) {
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        // -1 means no "=" and 0 means an empty key; both lines are skipped. The value runs from
        // the first "=", so it may hold further "=". A repeated key keeps its last value.
        if (egal <= 0) continue;
        const QString cle = ligne.left(egal).trimmed();
        for (const auto& [nomChamp, champ] : champs())
            if (cle == QLatin1String(nomChamp)) p.*champ = uneLigne(ligne.mid(egal + 1), coupe).toStdString();
    }
    // Only the two names the logo is saved under: the file never points elsewhere.
    if (p.logo != "Logo.png" && p.logo != "Logo.svg") p.logo.clear();
    return p;
}

std::string Praticien::Texte() const {
    QString texte;
    for (const auto& [nomChamp, champ] : champs())
        texte += QLatin1String(nomChamp) + QLatin1Char('=') + uneLigne(QString::fromStdString(this->*champ)) +
                 QLatin1Char('\n');
    return texte.toStdString();
}

bool Praticien::Ecrit(const std::string& chemin) const {
    const QString nom = QString::fromStdString(chemin);
    // The data folder is the user's alone, as every folder the suite makes for itself.
    if (!comp::PrepareDossierPrive(QFileInfo(nom).absolutePath().toStdString())) return false;
    std::string erreur;
    return comp::RemplaceFichier(chemin, Texte(), erreur);
}

bool Praticien::LitLogo(const std::string& source, std::string& octets, std::string& genre,
                        std::string& erreur) {
    const QString nom = QString::fromStdString(source);
    const QFileInfo info(nom);
    if (!info.isFile()) {
        erreur =
            "Le logo " + source + (info.exists() ? " n'est pas un fichier ordinaire." : " est introuvable.");
        return false;
    }
    QFile f(nom);
    if (!f.open(QIODevice::ReadOnly)) {
        erreur = "Impossible de lire le logo " + source + " (" + f.errorString().toStdString() + ").";
        return false;
    }
    // As in Lit, one byte past the limit is read so that an oversized file is seen.
    const QByteArray lus = f.read(TailleLogoMax + 1);
    if (lus.size() > TailleLogoMax) {
        erreur = "Le logo " + source + " dépasse 2 Mo : choisissez une image plus légère.";
        return false;
    }
    // PNG is tried first on its signature; the costlier SVG check runs only for the rest.
    if (estPng(lus)) {
        genre = "png";
    } else if (estSvg(lus)) {
        genre = "svg";
    } else {
        erreur = "Le logo " + source + " n'est pas une image PNG ou SVG lisible.";
        return false;
    }
    octets.assign(lus.constData(), std::size_t(lus.size()));
    return true;
}

bool Praticien::EnregistreLogo(const std::string& chemin, const std::string& source, std::string& erreur) {
    std::string octets, genre;
    if (!LitLogo(source, octets, genre, erreur)) return false;
    const std::string dossier = dossierDe(chemin).toStdString();
    if (!comp::PrepareDossierPrive(dossier)) {
        erreur =
            "Impossible d'écrire dans le dossier " + dossier + " (" + comp::TexteErreurSysteme(errno) + ").";
        return false;
    }
    // The same two names LitTexte accepts back.
    const std::string fichier = genre == "png" ? "Logo.png" : "Logo.svg";
    std::string raison;
    if (!comp::RemplaceFichier(dossier + fichier, octets, raison)) {
        erreur = "Impossible d'écrire le fichier " + dossier + fichier + " (" + raison + ").";
        return false;
    }
    // The member changes only after the copy is written. It reaches the practitioner's file only
    // when Ecrit is called afterwards.
    logo = fichier;
    return true;
}

QImage Praticien::ImageLogo(const std::string& chemin, int cote) const {
    if (logo.empty()) return {};
    std::string octets, genre, erreur;
    // The copy is checked again on each call, so a replaced or damaged file gives a null picture.
    if (!LitLogo((dossierDe(chemin) + QString::fromStdString(logo)).toStdString(), octets, genre, erreur))
        return {};
    return ImageDe(octets, genre, cote);
}

QImage Praticien::ImageDe(const std::string& octets, const std::string& genre, int cote) {
    const QByteArray donnees(octets.data(), qsizetype(octets.size()));
    if (genre == "png") {
        QImage im;
        // A failed load leaves a null image of width 0, which is returned as it is. Only larger
        // pictures are scaled: with cote 600, 1200×300 becomes 600×150.
        im.loadFromData(donnees, "PNG");
        // A logo is printed a few centimetres wide: a larger picture would only swell the documents.
        if (im.width() > cote || im.height() > cote)
            im = im.scaled(cote, cote, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return im;
    }
    QSvgRenderer r(donnees);
    // QSize::scaled fits either way, so an SVG of 100×50 is drawn at 600×300 when cote is 600.
    const QSize taille = r.defaultSize().scaled(cote, cote, Qt::KeepAspectRatio);
    if (taille.isEmpty()) return {};
    QImage im(taille, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    QPainter p(&im);
    r.render(&p);
    // Painting ends before the image is returned.
    p.end();
    return im;
}

} // namespace num
