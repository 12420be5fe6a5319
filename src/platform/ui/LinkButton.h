#pragma once

#include <QHash>
#include <QToolButton>
#include <QVariantMap>

#include <functional>
#include <memory>

class LinkButtonSkin;

// A link button: an icon (and optional text) over a background drawn by a LinkButtonSkin, one
// instance per button state, made the first time the state is shown and kept. Used checkable, the
// selected states have skins of their own. The button's styles (a "cornerRadius", say) reach its
// skins through style().
class LinkButton : public QToolButton
{
    Q_OBJECT
public:
    using SkinFactory = std::function<LinkButtonSkin *()>;

    explicit LinkButton(QWidget *parent = nullptr);
    ~LinkButton() override;

    // Replaces the skins; the default is the toolkit's LinkButtonSkin.
    void setSkinFactory(SkinFactory factory);
    // The name of the state now shown ("upSkin", "selectedOverSkin", ...).
    QString stateSkinName() const;
    // The instance for that state, if one was made.
    LinkButtonSkin *stateSkin(const QString &name) const;

    void setStyle(const QString &name, const QVariant &value);
    QVariant style(const QString &name, const QVariant &def = {}) const { return m_styles.value(name, def); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LinkButtonSkin *skinFor(const QString &name);

    SkinFactory m_factory;
    QHash<QString, std::shared_ptr<LinkButtonSkin>> m_skins;
    QVariantMap m_styles;
};
