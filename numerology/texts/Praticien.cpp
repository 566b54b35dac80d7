#include "texts/Praticien.h"

#include "files/DossiersSysteme.h"
#include "platform/composants/EcritureFichier.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

namespace num {
namespace {

// A few lines; anything much larger is not this file.
constexpr qint64 TailleMax = 64 * 1024;

std::array<std::pair<const char*, std::string Praticien::*>, 5> champs() {
    return {{{"nom", &Praticien::nom},
             {"adresse", &Praticien::adresse},
             {"telephone", &Praticien::telephone},
             {"courriel", &Praticien::courriel},
             {"site", &Praticien::site}}};
}

// One line per value: line ends and control characters become blanks.
QString uneLigne(const std::string& s) {
    QString t = QString::fromStdString(s);
    for (QChar& c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char(' ');
    return t.trimmed();
}

} // namespace

std::string Praticien::Chemin() {
    const SourcesSysteme sources = SourcesPosix();
    std::string dossier = sources.dossierDonnees ? sources.dossierDonnees() : std::string();
    if (!dossier.empty() && dossier.back() != '/') dossier += '/';
    return dossier + "Praticien.txt";
}

Praticien Praticien::Lit(const std::string& chemin) {
    Praticien p;
    const QString nom = QString::fromStdString(chemin);
    const QFileInfo info(nom);
    // Only a regular file of a sensible size: a FIFO would block, a huge file is not ours.
    if (!info.isFile() || info.size() > TailleMax) return p;
    QFile f(nom);
    if (!f.open(QIODevice::ReadOnly)) return p;
    const QByteArray octets = f.read(TailleMax);
    return LitTexte(std::string_view(octets.constData(), std::size_t(octets.size())));
}

Praticien Praticien::LitTexte(std::string_view octets) {
    Praticien p;
    const QString texte = QString::fromUtf8(octets.data(), qsizetype(octets.size()));
    for (const QString& ligne : texte.split(QLatin1Char('\n'))) {
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        if (egal <= 0) continue;
        const QString cle = ligne.left(egal).trimmed();
        for (const auto& [nomChamp, champ] : champs())
            if (cle == QLatin1String(nomChamp))
                p.*champ = uneLigne(ligne.mid(egal + 1).toStdString()).toStdString();
    }
    return p;
}

std::string Praticien::Texte() const {
    QString texte;
    for (const auto& [nomChamp, champ] : champs())
        texte += QLatin1String(nomChamp) + QLatin1Char('=') + uneLigne(this->*champ) + QLatin1Char('\n');
    return texte.toStdString();
}

bool Praticien::Ecrit(const std::string& chemin) const {
    const QString nom = QString::fromStdString(chemin);
    // The data folder is the user's alone, as every folder the suite makes for itself.
    if (!comp::PrepareDossierPrive(QFileInfo(nom).absolutePath().toStdString())) return false;
    QSaveFile f(nom);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const std::string octets = Texte();
    if (f.write(octets.data(), qint64(octets.size())) != qint64(octets.size())) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace num
