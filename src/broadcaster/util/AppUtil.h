#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QWidget;

// Static helpers: the service's date texts, sizing and centring of pop-ups, ending the
// app and the property update request.
class AppUtil
{
public:
    AppUtil() = delete;

    static inline const QString LANDSCAPE = QStringLiteral("landscape");
    static inline const QString PORTRAIT = QStringLiteral("portrait");

    // The service's date texts, read by DateConversion in the core.
    static QDateTime parseJasonDate(const QString &text);
    static QDateTime parseDateInMilliSecs(double milliseconds);

    // Sizes the pop-up to fractions of the parent's size and centres it on a box of the
    // parent's size at the origin.
    static void center(QWidget *popUp, const QWidget *parent, double widthFraction = 0.8,
                       double heightFraction = 0.2);
    // Sizes a message pop-up by device class and the aspect of the parent's screen.
    static void centerMobilePopup(QWidget *popUp, const QWidget *parent);
    // LANDSCAPE when the stage is at least as wide as it is high, else PORTRAIT.
    static QString getAspectRatio(const QWidget *stage);

    // Ends the application at once; any argument is ignored, so it can serve as a handler.
    template <typename... Ignored> static void exitApp(Ignored &&...) { exitNow(); }

    // POSTs value=true|false to the configuration's updatePropertyUrl followed by the property
    // name. An answer with a 2xx status calls onComplete; any other status, a transport or a
    // security error, or no answer within the request time-out calls onFailure with a description.
    static void updateBooleanPropertyRemotely(const QString &propertyName, bool value,
                                              std::function<void()> onComplete,
                                              std::function<void(const QString &error)> onFailure);

    // How long the property update may go without an answer: the app's request time-out.
    static int propertyUpdateTimeout();
    static void setPropertyUpdateTimeoutForTest(int milliseconds);

    // The manager of the app's HTTP requests (HttpRequest's).
    static QNetworkAccessManager *network();

private:
    static void exitNow();
};
