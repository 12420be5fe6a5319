/*
 * Builds a small demo set-up in two stages: media files drawn with Qt or encoded by ffmpeg, then
 * database rows that point at them. seed() drives both and stops at the first stage that fails,
 * leaving a message in its error argument. Passwords missing from the settings are made during
 * seeding and kept in members, so summary() can print them afterwards from the same object. The
 * path constants are shared by the file maker and the document rows, which keeps the two in step.
 */
#include "web/core/DemoSeeder.h"

#include "web/core/BroadcastWebService.h"
#include "web/core/Secrets.h"
#include "web/core/WebDatabase.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>

namespace {

const QString kSlidesFolder = QStringLiteral("demo/slides");
const QString kVideoFile = QStringLiteral("demo/video/demo-video.mp4");
const QString kAudioFile = QStringLiteral("demo/audio/demo-audio.mp3");

// Runs ffmpeg and blocks the calling thread until it ends, for up to 10 seconds to start and 120
// seconds to finish. On failure `error` is written without a check, so it must not be null.
bool runFfmpeg(const QStringList &arguments, QString *error)
{
    QProcess p;
    // Merging the channels puts what ffmpeg writes to its error stream into readAll(), which
    // supplies the failure message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With -y ffmpeg overwrites a file left by an earlier run instead of asking about it.
    p.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
    if (!p.waitForStarted(10000)) {
        *error =
            QStringLiteral("ffmpeg is needed to make the demo library (scripts/install-deps installs it)");
        return false;
    }
    // A time-out, a crash and a non-zero exit code all count as failure. After a time-out the
    // QProcess destructor kills the process that is still running.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("ffmpeg failed: %1").arg(QString::fromLocal8Bit(p.readAll()).trimmed());
        return false;
    }
    return true;
}

bool makeSlide(const QString &file, int page, int pages)
{
    QImage image(1024, 768, QImage::Format_RGB32);
    const QColor colours[] = {QColor(0x3B, 0x60, 0x7D), QColor(0x23, 0x37, 0x4C), QColor(0x7E, 0x9B, 0xB1)};
    // Pages count from 1, so page 1 takes colour 0, and a page 4 would start the three colours
    // again.
    image.fill(colours[(page - 1) % 3]);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(72);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 200, 1024, 120), Qt::AlignCenter, QStringLiteral("Demo slide %1").arg(page));
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPixelSize(36);
    p.setFont(body);
    p.drawText(QRect(0, 360, 1024, 80), Qt::AlignCenter,
               QStringLiteral("Page %1 of %2").arg(page).arg(pages));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // One dot for each page, 60 pixels apart and centred on x = 512: three pages give 452, 512 and
    // 572. The current page's dot has radius 16, the others 8.
    for (int i = 0; i < pages; ++i)
        p.drawEllipse(QPoint(512 - (pages - 1) * 30 + i * 60, 560), i + 1 == page ? 16 : 8,
                      i + 1 == page ? 16 : 8);
    // Painting has to end before the image is saved, as the painter still holds the image until
    // then.
    p.end();
    return image.save(file, "PNG");
}

} // namespace

DemoSeeder::DemoSeeder(WebDatabase *db, const WebServiceSettings &settings) : m_db(db), m_settings(settings)
{
}

// Makes the folders, three slide pages, a video and an audio clip, in that order. It stops at the
// first failure and leaves the files already made in place; a later run writes over them.
bool DemoSeeder::makeLibraryFiles(const QString &folder, QString *error)
{
    QDir root(folder);
    // mkpath() also makes missing parents, including the library folder itself, and succeeds when
    // the folder already exists.
    if (!root.mkpath(kSlidesFolder) || !root.mkpath(QStringLiteral("demo/video")) ||
        !root.mkpath(QStringLiteral("demo/audio"))) {
        *error = QStringLiteral("cannot make the library folder %1").arg(folder);
        return false;
    }
    for (int page = 1; page <= 3; ++page) {
        if (!makeSlide(root.filePath(QStringLiteral("%1/page-%2.png").arg(kSlidesFolder).arg(page)), page,
                       3)) {
            *error = QStringLiteral("cannot write the slide pages");
            return false;
        }
    }
    // Six seconds of test picture at 15 frames a second with a 440 Hz tone. A key frame at least
    // every 15 frames gives one a second to seek to. The baseline profile needs yuv420p, and
    // faststart moves the index to the front, so that playing can begin before the whole file has
    // arrived.
    if (!runFfmpeg({"-f",        "lavfi",     "-i",         "testsrc=size=320x240:rate=15:duration=6",
                    "-f",        "lavfi",     "-i",         "sine=frequency=440:sample_rate=44100:duration=6",
                    "-c:v",      "libx264",   "-profile:v", "baseline",
                    "-pix_fmt",  "yuv420p",   "-g",         "15",
                    "-c:a",      "aac",       "-b:a",       "64k",
                    "-shortest", "-movflags", "+faststart", root.filePath(kVideoFile)},
                   error))
        return false;
    return runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=660:sample_rate=44100:duration=6", "-c:a",
                      "libmp3lame", "-b:a", "64k", root.filePath(kAudioFile)},
                     error);
}

// Returns true both when it seeded and when the database already held something; seededNow() tells
// the two apart.
bool DemoSeeder::seed(QString *error)
{
    m_seededNow = false;
    if (!m_db->isEmpty())
        return true;
    // The files come before any row is stored: if ffmpeg is missing, the database stays empty and
    // the next call tries again.
    if (!makeLibraryFiles(m_settings.documentLibrary, error))
        return false;

    QString hostPassword = m_settings.demoHostPassword;
    // The generated password goes into the member as well as the local, since summary() prints
    // only passwords made here. One set in the settings leaves the member empty and is not
    // printed.
    if (hostPassword.isEmpty())
        hostPassword = m_generatedHostPassword = Secrets::randomPassword(16);
    QString adminPassword = m_settings.demoAdminPassword;
    if (adminPassword.isEmpty())
        adminPassword = m_generatedAdminPassword = Secrets::randomPassword(16);
    // Stores one account and returns its id, or 0 when hashing or storing fails. Administrators
    // get the admin password; the three hosts share the host password.
    auto account = [&](const QString &name, const QString &first, const QString &last, bool balanced,
                       bool admin) -> qint64 {
        // Each account gets its own hash, with its own salt, even where passwords are shared.
        const QString hash = Secrets::hashPassword(admin ? adminPassword : hostPassword);
        if (hash.isEmpty())
            return 0;
        AccountRecord a;
        a.name = name;
        a.firstName = first;
        a.lastName = last;
        a.displayName = first + ' ' + last;
        a.passwordHash = hash;
        a.loadBalanced = balanced;
        a.administrator = admin;
        const auto id = m_db->addAccount(a);
        return id ? *id : 0;
    };
    const qint64 host = account(demoHostName(), QStringLiteral("Demo"), QStringLiteral("Host"), false, false);
    const qint64 balanced =
        account(balancedHostName(), QStringLiteral("Balanced"), QStringLiteral("Host"), true, false);
    const qint64 empty =
        account(emptyHostName(), QStringLiteral("Empty"), QStringLiteral("Host"), false, false);
    const qint64 admin = account(m_settings.adminUserName, QStringLiteral("Demo"),
                                 QStringLiteral("Administrator"), false, true);
    // The four accounts are all attempted before this check, so one test covers them and
    // lastError() may describe a failure other than the first.
    if (!host || !balanced || !empty || !admin) {
        *error = QStringLiteral("cannot hash or store the demo accounts: %1").arg(m_db->lastError());
        return false;
    }

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A start of 0 means no fixed time, and then the end is 0 too. Otherwise the meeting lasts one
    // hour, 3,600,000 ms.
    auto meeting = [&](qint64 owner, const QString &title, const QString &description, qint64 start) {
        MeetingRecord m;
        m.accountId = owner;
        m.title = title;
        m.description = description;
        m.startTime = start;
        m.endTime = start ? start + 3600 * 1000 : 0;
        m.createdTime = now;
        m.timeZone = QStringLiteral("UTC");
        m.scopeId = QStringLiteral("demo_") + Secrets::randomDigits(10);
        // Host, candidate and audience each get a token of their own. summary() builds its links
        // from the last two.
        m.hostToken = Secrets::randomDigits(96);
        m.candidateToken = Secrets::randomDigits(96);
        m.audienceToken = Secrets::randomDigits(96);
        return m_db->addMeeting(m).has_value();
    };
    // The first meeting starts 300,000 ms, five minutes, after `now`. The || chain stops at the
    // first one that cannot be stored.
    if (!meeting(host, QStringLiteral("Demo product launch"),
                 QStringLiteral("Scheduled a few minutes ahead."), now + 5 * 60 * 1000) ||
        !meeting(host, QStringLiteral("Demo open office"), QStringLiteral("No fixed start."), 0) ||
        !meeting(balanced, QStringLiteral("Demo balanced broadcast"),
                 QStringLiteral("Its streaming server comes from the load balancer."), 0)) {
        *error = QStringLiteral("cannot store the demo meetings: %1").arg(m_db->lastError());
        return false;
    }

    // Both hosts get their own three rows, but the rows name the same files in the library. The
    // account without meetings gets no documents either.
    for (qint64 owner : {host, balanced}) {
        DocumentRecord slides;
        slides.accountId = owner;
        slides.label = QStringLiteral("Demo slides");
        slides.mimeType =
            QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation");
        slides.pageType = QStringLiteral("image/png");
        // The document's own path is its first page; the list below holds all three pages, page 1
        // included. These names must match those written by makeLibraryFiles().
        slides.path = kSlidesFolder + QStringLiteral("/page-1.png");
        for (int page = 1; page <= 3; ++page)
            slides.pages.append({page, QStringLiteral("image/png"),
                                 QStringLiteral("%1/page-%2.png").arg(kSlidesFolder).arg(page)});
        DocumentRecord video;
        video.accountId = owner;
        video.label = QStringLiteral("Demo video");
        video.mimeType = QStringLiteral("video/mp4");
        video.pageType = QStringLiteral("video/mp4");
        video.path = kVideoFile;
        DocumentRecord audio;
        audio.accountId = owner;
        audio.label = QStringLiteral("Demo audio");
        audio.mimeType = QStringLiteral("audio/mpeg");
        audio.pageType = QStringLiteral("audio/mpeg");
        audio.path = kAudioFile;
        for (const DocumentRecord &d : {slides, video, audio}) {
            if (!m_db->addDocument(d)) {
                *error = QStringLiteral("cannot store the demo documents: %1").arg(m_db->lastError());
                return false;
            }
        }
    }
    // Set only once every row is stored, so a failed run does not report itself as seeded.
    m_seededNow = true;
    return true;
}

// Reads the meeting back from the database, so the links also appear when an earlier run did the
// seeding. Generated passwords appear only on the object that made them.
QStringList DemoSeeder::summary(const QString &publicBaseUrl) const
{
    QStringList lines;
    lines << QStringLiteral("host-user: %1").arg(demoHostName());
    if (!m_generatedHostPassword.isEmpty())
        lines << QStringLiteral("host-password: %1").arg(m_generatedHostPassword);
    lines << QStringLiteral("admin-user: %1").arg(m_settings.adminUserName);
    if (!m_generatedAdminPassword.isEmpty())
        lines << QStringLiteral("admin-password: %1").arg(m_generatedAdminPassword);
    lines << QStringLiteral("load-balanced-user: %1").arg(balancedHostName());
    lines << QStringLiteral("no-meetings-user: %1").arg(emptyHostName());
    // The meeting lines are left out when the demo host is gone or has no meetings.
    if (const auto host = m_db->accountByName(demoHostName())) {
        const QList<MeetingRecord> meetings = m_db->meetingsOf(host->id);
        if (!meetings.isEmpty()) {
            lines << QStringLiteral("meeting: %1").arg(meetings.first().title);
            lines << QStringLiteral("candidate-link: %1")
                         .arg(BroadcastWebService::inviteUrl(publicBaseUrl, meetings.first().candidateToken));
            lines << QStringLiteral("audience-link: %1")
                         .arg(BroadcastWebService::inviteUrl(publicBaseUrl, meetings.first().audienceToken));
        }
    }
    return lines;
}
