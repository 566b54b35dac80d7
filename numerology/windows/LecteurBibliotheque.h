#pragma once

#include "files/Bibliotheque.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <atomic>
#include <string>
#include <vector>

namespace num {

// What the reading of a folder hands back, lot by lot: the files read, and at the end those gone.
struct LotBibliotheque {
    QString dossier;
    std::vector<FicheBibliotheque> fiches;
    std::vector<std::string> partis;
    bool fin = false;
};

// Reads the folders of the library on its own thread, so that the window stays usable; the window asks
// through queued calls and gets the lots back the same way.
class LecteurBibliotheque : public QObject {
    Q_OBJECT
public:
    // arret: set by the window when it closes; a reading under way stops at the next file. ignores: files
    // never listed.
    LecteurBibliotheque(const std::atomic<bool>& arret, const std::vector<std::string>& ignores,
                        QObject* parent = nullptr);

public slots:
    void balaye(const QString& dossier);
    void oublie(const QString& dossier);

signals:
    void lot(const num::LotBibliotheque& lot);

private:
    const std::atomic<bool>& m_arret;
    BalayageDossiers m_balayage;
};

} // namespace num

Q_DECLARE_METATYPE(num::LotBibliotheque)
