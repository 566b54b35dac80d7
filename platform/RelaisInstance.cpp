/*
 * Runs both ends of a one-line handoff over a QLocalSocket. In the running copy, ecoute() opens a
 * server; nouvelleConnexion reads one newline-ended line per connection, answers with Accuse,
 * closes, then emits fichierRecu for a path or reveilDemande for an empty line. A second copy
 * calls transmet or reveille, and both go through envoie: it connects with retries, sends the line
 * and a newline, then waits for the acknowledgement. The socket name comes from nomSocket, in the
 * folder VerrouInstance::dossierExecution gives.
 */
#include "RelaisInstance.h"

#include "VerrouInstance.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace plat {
namespace {

// The reply that envoie requires the received bytes to begin with; the server sends it before
// closing, whatever the line held.
constexpr char Accuse[] = "ok\n";

} // namespace

RelaisInstance::RelaisInstance(std::string chemin, QObject* parent)
    : QObject(parent), m_chemin(std::move(chemin)) {}

RelaisInstance::~RelaisInstance() = default;

std::string RelaisInstance::nomSocket(const std::string& programme) {
    // dossierExecution ends in "/" or "/.", so programme "Num2" gives a name ending in
    // "numerologie-Num2.socket".
    return VerrouInstance::dossierExecution() + "numerologie-" + programme + ".socket";
}

bool RelaisInstance::ecoute() {
    // A second call reuses the server already made instead of listening twice.
    if (m_serveur) return m_serveur->isListening();
    m_serveur = new QLocalServer(this);
    // Only this user may connect, whatever the folder's rights.
    m_serveur->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_serveur, &QLocalServer::newConnection, this, &RelaisInstance::nouvelleConnexion);
    const QString nom = QString::fromStdString(m_chemin);
    if (m_serveur->listen(nom)) return true;
    // The first listen fails when a socket file is left by a copy that ended without removing it;
    // that file is deleted and the listen is tried once more.
    QLocalServer::removeServer(nom);
    return m_serveur->listen(nom);
}

void RelaisInstance::nouvelleConnexion() {
    // Drains every pending connection in one signal, since several may queue before the event loop
    // runs.
    while (QLocalSocket* s = m_serveur->nextPendingConnection()) {
        // Each socket deletes itself once the peer or disconnectFromServer closes it.
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, s, [this, s] {
            // Data may arrive in pieces: the lambda returns and waits for the next readyRead until
            // a full line is buffered.
            if (!s->canReadLine()) {
                // A peer that never ends its line is cut off rather than read without end.
                if (s->bytesAvailable() > LongueurMax) s->abort();
                return;
            }
            // At most LongueurMax + 1 bytes, a maximal path plus its newline; bytes after the
            // first line are ignored.
            QByteArray ligne = s->readLine(LongueurMax + 1);
            if (ligne.endsWith('\n')) ligne.chop(1);
            // The acknowledgement goes out before the signals, so the sender's wait ends whatever
            // the receiver then does.
            s->write(Accuse);
            s->flush();
            s->disconnectFromServer();
            // Told from the event loop: the receiver may open windows of its own, this socket is done.
            if (ligne.isEmpty())
                QMetaObject::invokeMethod(
                    this, [this] { emit reveilDemande(); }, Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(
                    this, [this, t = QString::fromUtf8(ligne)] { emit fichierRecu(t); },
                    Qt::QueuedConnection);
        });
    }
}

bool RelaisInstance::transmet(const std::string& chemin, const std::string& fichier, int attenteMs) {
    // Refuses what the server would misread: an empty path would arrive as a wake-up call, a
    // newline would cut it short, and an over-long one is cut off.
    if (fichier.empty() || static_cast<qint64>(fichier.size()) > LongueurMax ||
        fichier.find('\n') != std::string::npos)
        return false;
    return envoie(chemin, fichier, attenteMs);
}

bool RelaisInstance::reveille(const std::string& chemin, int attenteMs) {
    // An empty line is what the server takes as a call to the front.
    return envoie(chemin, {}, attenteMs);
}

bool RelaisInstance::envoie(const std::string& chemin, const std::string& ligne, int attenteMs) {
    // The connection retries and the wait for the answer share one budget measured from here.
    QElapsedTimer minuterie;
    minuterie.start();
    QLocalSocket s;
    // The running copy may be starting: its lock is taken a moment before it listens.
    for (;;) {
        s.connectToServer(QString::fromStdString(chemin));
        if (s.waitForConnected(attenteMs)) break;
        // Stops when another 100 ms pause would reach the budget: with 5000 ms, attempts that fail
        // at once repeat about every 100 ms until about 4900 ms have passed.
        if (minuterie.elapsed() + 100 >= attenteMs) return false;
        QThread::msleep(100);
    }
    s.write(QByteArray::fromStdString(ligne + "\n"));
    if (!s.waitForBytesWritten(attenteMs)) return false;
    QByteArray reponse;
    // Reads until a newline arrives, each wait given only the time left, since the reply may come
    // in several pieces.
    while (!reponse.contains('\n')) {
        const qint64 reste = attenteMs - minuterie.elapsed();
        if (reste <= 0 || !s.waitForReadyRead(static_cast<int>(reste))) return false;
        reponse += s.readAll();
    }
    // Any other reply, such as one from a different program on that socket, counts as a failure.
    return reponse.startsWith(Accuse);
}

} // namespace plat
