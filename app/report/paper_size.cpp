/*
 * Finds the default paper from the system's regional settings, by one of three routes picked at
 * compile time. Windows reports a paper code, glibc reports a width and height that are matched to
 * a standard size, and other platforms are judged by their measurement system. A setting that
 * cannot be read or matched ends as A4.
 */
#include "app/report/paper_size.h"

#include <QLocale>
#include <QSizeF>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(__GLIBC__)
#include <langinfo.h>
#include <locale.h>

#include <cstring>
#endif

namespace app {

QPageSize paperOfSize(double widthMillimetres, double heightMillimetres)
{
    // The fuzzy match absorbs rounding to whole millimetres: 216 x 279 is found as Letter, 215.9 x
    // 279.4. Rebuilding from the id returns the exact standard size.
    const QPageSize matched(QSizeF(widthMillimetres, heightMillimetres), QPageSize::Millimeter, QString(),
                            QPageSize::FuzzyMatch);
    return matched.id() == QPageSize::Custom ? QPageSize(QPageSize::A4) : QPageSize(matched.id());
}

QPageSize localePaper()
{
#if defined(Q_OS_WIN)
    DWORD paper = 0;
    // With LOCALE_RETURN_NUMBER the answer is a DWORD, not text, yet the buffer size is still
    // counted in WCHARs: 4 / 2 = 2.
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IPAPERSIZE | LOCALE_RETURN_NUMBER,
                        reinterpret_cast<LPWSTR>(&paper), sizeof(paper) / sizeof(WCHAR)) > 0) {
        switch (paper) {
        case 1:
            return QPageSize(QPageSize::Letter);
        case 5:
            return QPageSize(QPageSize::Legal);
        case 8:
            return QPageSize(QPageSize::A3);
        default:
            return QPageSize(QPageSize::A4);
        }
    }
    return QPageSize(QPageSize::A4);
#elif defined(__GLIBC__)
    // LC_PAPER of the environment, whether or not the program took it on.
    const locale_t paper = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
    if (!paper)
        return QPageSize(QPageSize::A4);
    // glibc hands these numbers over in the pointer's own bytes.
    const auto millimetres = [paper](nl_item item) {
        // The pointer is itself the number and must not be read as a string.
        const char* value = nl_langinfo_l(item, paper);
        unsigned int word = 0;
        std::memcpy(&word, &value, sizeof(word));
        return word;
    };
    const QPageSize size = paperOfSize(millimetres(_NL_PAPER_WIDTH), millimetres(_NL_PAPER_HEIGHT));
    // Freed only after both reads, because the lambda uses this locale.
    freelocale(paper);
    return size;
#else
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                              : QPageSize(QPageSize::A4);
#endif
}

} // namespace app
