#include "app/translation_setup.h"

#include <QStringList>

namespace vantrel {

WindowLanguage LanguageForLocale(const QLocale& locale) {
    // The first language the user asks for decides (LANGUAGE, LC_MESSAGES, LANG on Linux).
    const QStringList wanted = locale.uiLanguages();
    const QLocale first = wanted.isEmpty() ? locale : QLocale(wanted.first());
    return first.language() == QLocale::Chinese ? WindowLanguage::Original
                                                : WindowLanguage::English;
}

std::unique_ptr<QTranslator> WindowTranslator(const QLocale& locale) {
    if (LanguageForLocale(locale) == WindowLanguage::Original) return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString::fromLatin1(EnglishTranslationFile))) return nullptr;
    return translator;
}

}  // namespace vantrel
