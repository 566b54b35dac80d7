#pragma once

#include <QObject>

class QSocketNotifier;

namespace plat {

// Turns SIGTERM, SIGINT and SIGHUP (session end, Ctrl+C, closed terminal) into a Qt signal, so that the
// program ends through its own orderly exit instead of being cut short. One object per program.
class FinParSignal : public QObject {
    Q_OBJECT
public:
    explicit FinParSignal(QObject* parent = nullptr);
    ~FinParSignal() override;

signals:
    void finDemandee();

private:
    void lit();
    int m_tube[2] = {-1, -1};
    QSocketNotifier* m_notif = nullptr;
};

} // namespace plat
