#pragma once

#include <QObject>
#include <string>

class QLocalServer;

namespace plat {

// Hands a file from a second copy of a program to the copy already running, through a local socket in
// the user's runtime folder (beside the single-instance lock, so one user session shares it). The running
// copy listens; a second copy sends one absolute path and waits for the running copy to take it.
class RelaisInstance : public QObject {
    Q_OBJECT
public:
    // chemin: the socket file; nomSocket() gives the usual one.
    explicit RelaisInstance(std::string chemin, QObject* parent = nullptr);
    ~RelaisInstance() override;

    static std::string nomSocket(const std::string& programme);

    // The running copy starts listening. Only the holder of the single-instance lock calls it: a socket
    // file left by a copy that crashed is replaced. False when the socket cannot be made.
    bool ecoute();

    // A second copy hands fichier over; true once the running copy has taken it. False when no copy
    // listens or it did not answer within attenteMs.
    static bool transmet(const std::string& chemin, const std::string& fichier, int attenteMs = 5000);

    // A second copy with no file asks the running copy to come to the front; true once it answered.
    static bool reveille(const std::string& chemin, int attenteMs = 5000);

    // The longest path taken: anything longer is not a path a file manager passes.
    static constexpr qint64 LongueurMax = 8192;

signals:
    // A path handed over by a second copy (UTF-8, as it was sent).
    void fichierRecu(const QString& chemin);
    // A second copy was started without a file.
    void reveilDemande();

private:
    void nouvelleConnexion();
    // Sends one line (an empty one: a call to the front) and waits for the acknowledgement.
    static bool envoie(const std::string& chemin, const std::string& ligne, int attenteMs);

    std::string m_chemin;
    QLocalServer* m_serveur = nullptr;
};

} // namespace plat
