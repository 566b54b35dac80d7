/*
 * Keeps window geometry as base64 lines of a small text file. restaure finds the line for a key
 * and decodes it. garde rewrites the file, keeping every other line and putting the key's fresh
 * line last.
 */
#include "windows/MemoireFenetre.h"

#include "platform/composants/EcritureFichier.h"
#include "platform/composants/LectureFichier.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

namespace num {
namespace {

QList<QByteArray> lignes(const std::string& fichier) {
    std::string texte;
    // Any outcome other than Lue gives no lines: restaure then finds nothing, and garde writes the
    // file fresh.
    if (comp::LitFichierRegulier(fichier, texte, 64 * 1024) != comp::Lecture::Lue) return {};
    return QByteArray::fromStdString(texte).split('\n');
}

} // namespace

bool MemoireFenetre::restaure(QWidget& fenetre, const QString& cle) const {
    // The '=' in the prefix stops a key from matching a longer key that starts the same way.
    const QByteArray debut = cle.toUtf8() + '=';
    for (const QByteArray& l : lignes(m_fichier))
        if (l.startsWith(debut)) return fenetre.restoreGeometry(QByteArray::fromBase64(l.mid(debut.size())));
    return false;
}

void MemoireFenetre::garde(const QWidget& fenetre, const QString& cle) const {
    const QByteArray debut = cle.toUtf8() + '=';
    QByteArray texte;
    for (const QByteArray& l : lignes(m_fichier))
        if (!l.isEmpty() && !l.startsWith(debut)) texte += l + '\n';
    texte += debut + fenetre.saveGeometry().toBase64() + '\n';
    // A size that cannot be kept only costs the default one next time.
    std::string erreur;
    comp::RemplaceFichier(m_fichier, texte.toStdString(), erreur);
}

} // namespace num
