/*
 * Reads one library folder on the reader's thread and sends what it finds back as signals. balaye
 * hands the scan today's date, a callback that emits each partial lot, and a stop test that polls
 * the shared flag. It then emits a closing lot that has fin set and carries the paths the scan
 * returned. oublie passes the folder on to the scan object.
 */
#include "windows/LecteurBibliotheque.h"

#include <QDate>

namespace num {

LecteurBibliotheque::LecteurBibliotheque(const std::atomic<bool>& arret,
                                         const std::vector<std::string>& ignores, QObject* parent)
    : QObject(parent), m_arret(arret) {
    // The lots go to the window through queued connections, which need LotBibliotheque registered
    // as a metatype before the first emit.
    qRegisterMetaType<num::LotBibliotheque>();
    for (const std::string& c : ignores)
        m_balayage.ignore(c);
}

void LecteurBibliotheque::balaye(const QString& dossier) {
    const QDate d = QDate::currentDate();
    const DateCalc aujourdhui{d.day(), d.month(), d.year()};
    LotBibliotheque l;
    l.dossier = dossier;
    // Lots small enough for the first charts to show at once, big enough not to call the window per file.
    constexpr std::size_t taille = 128;
    // Each call of the callback emits a lot with fin false holding the files it was given. The
    // closing lot holds no files, only the paths the scan returned.
    l.partis = m_balayage.balaye(
        dossier.toStdString(), aujourdhui,
        [&](std::vector<FicheBibliotheque>&& fiches) {
            LotBibliotheque partiel;
            partiel.dossier = dossier;
            partiel.fiches = std::move(fiches);
            emit lot(partiel);
        },
        taille, [this] { return m_arret.load(); });
    l.fin = true;
    emit lot(l);
}

void LecteurBibliotheque::oublie(const QString& dossier) {
    m_balayage.oublie(dossier.toStdString());
}

} // namespace num
