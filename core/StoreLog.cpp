#include "core/StoreLog.h"

#include "core/Log.h"
#include "platform/UserDefaults.h"

void logStoreProblems(UserDefaults& store) {
    if (!store.loadProblem().isEmpty())
        Log::write(QStringLiteral("Настройки: ") + store.loadProblem());
    QObject::connect(&store, &UserDefaults::saveFailed, &store,
                     [](const QString& problem) { Log::write(QStringLiteral("Настройки: ") + problem); });
}
