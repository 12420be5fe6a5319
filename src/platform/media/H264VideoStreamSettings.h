#pragma once

#include <QString>

// The H.264 profile and level a stream is published or played with.
class H264VideoStreamSettings
{
public:
    static inline const QString BASELINE = QStringLiteral("baseline");
    static inline const QString MAIN = QStringLiteral("main");
    static inline const QString LEVEL_2_1 = QStringLiteral("2.1");

    void setProfileLevel(const QString &profile, const QString &level)
    {
        m_profile = profile;
        m_level = level;
    }
    QString profile() const { return m_profile; }
    QString level() const { return m_level; }
    // The level as H.264 numbers it ("2.1" is 21); 21 for anything unreadable.
    int levelIdc() const;

private:
    QString m_profile = BASELINE;
    QString m_level = LEVEL_2_1;
};
