#include "platform/forms/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

void InstallQtTranslation()
{
    static QTranslator* translator = nullptr;
    if (translator || !qApp)
        return;
    // Japanese whatever the session's locale: the program speaks and shows
    // nothing else.
    translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

}  // namespace platform
