/*
 * Maps a Qt file error to a French message, deferring to the system-error table of
 * comp::TexteErreurSysteme whenever a nonzero errno is given.
 */
#include "TexteErreur.h"

#include "platform/composants/EcritureFichier.h"

namespace plat {

std::string TexteErreurFichier(QFileDevice::FileError erreur, int numero) {
    // Any nonzero number wins even when erreur is NoError, so callers pass 0 when errno was not
    // captured for this failure.
    if (numero != 0) return comp::TexteErreurSysteme(numero);
    switch (erreur) {
    case QFileDevice::NoError:
        return "aucune erreur";
    case QFileDevice::ReadError:
        return "erreur de lecture";
    case QFileDevice::WriteError:
        return "erreur d'écriture";
    case QFileDevice::FatalError:
        return "erreur fatale";
    case QFileDevice::ResourceError:
        return "ressources insuffisantes (place sur le disque ou mémoire)";
    case QFileDevice::OpenError:
        return "ouverture impossible";
    case QFileDevice::AbortError:
        return "opération abandonnée";
    case QFileDevice::TimeOutError:
        return "délai dépassé";
    case QFileDevice::RemoveError:
        return "suppression impossible";
    case QFileDevice::RenameError:
        return "renommage impossible";
    case QFileDevice::PositionError:
        return "positionnement impossible dans le fichier";
    case QFileDevice::ResizeError:
        return "changement de taille impossible";
    case QFileDevice::PermissionsError:
        return "permission refusée";
    case QFileDevice::CopyError:
        return "copie impossible";
    case QFileDevice::UnspecifiedError:
        break;
    }
    // UnspecifiedError and any value the switch does not list end here.
    return "erreur inconnue";
}

} // namespace plat
