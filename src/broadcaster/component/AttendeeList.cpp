/*
 * Shows the context's attendee collection through a sort model in a grid, with a notice as the
 * second page for the disabled state. Enabling opens the shared subscription if there is none yet,
 * and each sync from it updates the collection, whose change signal is turned into an event with
 * the new length. Disabling works for the audience only and closes the subscription again. The
 * collection and the subscription are reached through the context, so other users of that context
 * see the same ones.
 */
#include "broadcaster/component/AttendeeList.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/renderer/AttendeeNameCellItemRenderer.h"
#include "broadcaster/component/renderer/AttendeeRoleCellItemRenderer.h"
#include "broadcaster/component/renderer/ChatStatusCellItemRenderer.h"
#include "broadcaster/event/AttendeeListChangeEvent.h"
#include "broadcaster/event/ChatStatusChangeEvent.h"
#include "broadcaster/model/AttendeeCollection.h"
#include "broadcaster/model/AttendeeSortModel.h"
#include "broadcaster/skin/DataGridAttendeeSkin.h"
#include "broadcaster/skin/asset/AssetScrollerSkin.h"
#include "broadcaster/skin/renderer/CustomDataHeaderRenderer.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/ClientContext.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ViewStates.h"

#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

AttendeeList::AttendeeList(QWidget *parent, ClientContext *context)
    : QWidget(parent), m_context(context ? context : ClientContext::application()),
      m_states(new ViewStates(this, {STATE_ENABLE_LIST, STATE_DISABLE_LIST}, STATE_ENABLE_LIST))
{
    const BroadcasterConfig *config = m_context->configuration();
    const DeviceMetrics metrics = m_context->metrics();
    m_phone = metrics.isPhone();
    const double scale = metrics.scaleFactor();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    // The grid is given the sort model, not the collection, so sorting by a header leaves the
    // collection's own order alone.
    m_sorted = new AttendeeSortModel(this);
    m_sorted->setSourceModel(collection());
    m_roleCell = new AttendeeRoleCellItemRenderer(this);
    m_chatCell = new ChatStatusCellItemRenderer(this);
    // A click on a chat cell only raises an event with the attendee's id and the wanted setting.
    // Nothing is changed in the collection here; a listener has to carry out the request.
    connect(m_chatCell, &ChatStatusCellItemRenderer::flipRequested, this,
            [this](const QString &id, bool enabled) {
                ChatStatusChangeEvent event(ChatStatusChangeEvent::CHAT_STATUS_CHANGE, id, enabled);
                EventDispatcher::dispatchEvent(this, event);
            });

    m_table = new DataGrid(m_pages);
    m_table->setObjectName(QStringLiteral("attendeeListTable"));
    m_table->setFont(AppFonts::font(QStringLiteral("HelveticaNeueLight"), 20 * scale));
    m_table->setStyle(QStringLiteral("contentBackgroundColor"), 0xFFFFFFu);
    m_table->setStyle(QStringLiteral("rollOverColor"), 0xCEDBEFu);
    m_table->setModel(m_sorted);
    m_table->setItemDelegateForColumn(AttendeeCollection::NameColumn,
                                      new AttendeeNameCellItemRenderer(int(14 * scale), this));
    m_table->setItemDelegateForColumn(AttendeeCollection::RoleColumn, m_roleCell);
    m_table->setItemDelegateForColumn(AttendeeCollection::ChatColumn, m_chatCell);
    // Connected before the skin is set, so that a grid which comes up with the skin is still
    // caught and set up.
    connect(m_table, &DataGrid::gridInitialized, this, &AttendeeList::onGridInitialized);
    m_table->setSkin(new DataGridAttendeeSkin);
    m_pages->addWidget(m_table);

    auto *notice = new QWidget(m_pages);
    notice->setObjectName(QStringLiteral("disabledNotice"));
    auto *column = new QVBoxLayout(notice);
    column->addStretch(1);
    auto *picture = new QLabel(notice);
    picture->setPixmap(
        AssetConstants::IMAGE_ATTENDEE_DISABLED().pixmap(QSize(int(128 * scale), int(128 * scale))));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    auto *label = new QLabel(tr("The attendee list is closed for the audience."), notice);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(AppFonts::font(QStringLiteral("HelveticaNeueLight"), 22 * scale));
    label->setStyleSheet(QStringLiteral("color: #6b6b6b;"));
    column->addWidget(label);
    column->addStretch(2);
    m_pages->addWidget(notice);

    connect(m_states, &ViewStates::currentStateChanged, this, [this](const QString &, const QString &now) {
        // The numbers are the order in which the pages were added above: 0 is the table, 1 the
        // notice. Adding a page before them would break this.
        m_pages->setCurrentIndex(now == STATE_ENABLE_LIST ? 0 : 1);
    });
    // The chat column is editable where a flip reaches the server: the tablet host's list.
    setChatColumnEditable(config && config->userType() == AppConstants::ROLE_TYPE_HOST && metrics.isTablet());
    init();
}

AttendeeCollection *AttendeeList::collection() const
{
    return m_context->attendeeList();
}

GridView *AttendeeList::grid() const
{
    return m_table->grid();
}

void AttendeeList::init()
{
    // The constructor calls this last, when the table and the state object that reportChange and
    // the code below use are in place.
    connect(collection(), &AttendeeCollection::collectionChange, this, &AttendeeList::reportChange);
    if (m_phone) {
        m_table->setStyle(QStringLiteral("color"), 0x6B6B6Bu);
        // The grid may not exist yet, hence the check. onGridInitialized sets the same text
        // colour, so a phone gets it whichever of the two comes first.
        if (GridView *view = grid()) {
            QPalette pal = view->palette();
            pal.setColor(QPalette::Text, QColor(0x6b, 0x6b, 0x6b));
            view->setPalette(pal);
        }
    }
}

void AttendeeList::onGridInitialized(GridView *view)
{
    // Rows alternate only with a skin that offers the row background.
    if (qobject_cast<DataGridAttendeeSkin *>(m_table->skin()) || !m_table->skin())
        view->setRowBackground(DataGridAttendeeSkin::alternatingRowColorsBackground());
    // Sizes are given for scale 1 and cut to whole pixels: at scale 1.5 a row is 84 high, the
    // header 72, and the role and chat columns are 126 wide each. The name column takes the width
    // that is left.
    const double scale = m_context->metrics().scaleFactor();
    view->verticalHeader()->setDefaultSectionSize(int(56 * scale));
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView *header = view->horizontalHeader();
    header->setFont(AppFonts::font(QStringLiteral("HelveticaNeueBold"), 18 * scale));
    header->setFixedHeight(int(48 * scale));
    header->setSectionResizeMode(AttendeeCollection::NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(AttendeeCollection::RoleColumn, QHeaderView::Fixed);
    header->setSectionResizeMode(AttendeeCollection::ChatColumn, QHeaderView::Fixed);
    header->resizeSection(AttendeeCollection::RoleColumn, int(84 * scale));
    header->resizeSection(AttendeeCollection::ChatColumn, int(84 * scale));
    view->setTextElideMode(Qt::ElideRight);
    AssetScrollerSkin::dress(view, scale);
    view->setWordWrap(false);
    view->sortByColumn(AttendeeCollection::NameColumn, Qt::AscendingOrder);
    // Only the name column sorts: the role and chat columns keep the order by name.
    if (auto *renderer = qobject_cast<CustomDataHeaderRenderer *>(header))
        renderer->setSortableSections({AttendeeCollection::NameColumn});
    if (m_phone) {
        QPalette pal = view->palette();
        pal.setColor(QPalette::Text, QColor(0x6b, 0x6b, 0x6b));
        view->setPalette(pal);
    }
}

void AttendeeList::setChatColumnEditable(bool editable)
{
    // The delegate holds the setting for the whole column, so the viewport is repainted to bring
    // the visible cells in line with it. Without a grid there is nothing to repaint.
    m_chatCell->setEditable(editable);
    if (GridView *view = grid())
        view->viewport()->update();
}

bool AttendeeList::isChatColumnEditable() const
{
    return m_chatCell->isEditable();
}

QString AttendeeList::currentState() const
{
    return m_states->currentState();
}

void AttendeeList::reportChange()
{
    // Carries the length after the change and whether the grid is the page shown. It runs on
    // collection changes only; a switch of state alone raises no event.
    AttendeeListChangeEvent event(AttendeeListChangeEvent::ATTENDEE_LIST_CHANGE, collection()->length(),
                                  m_states->currentState() == STATE_ENABLE_LIST);
    EventDispatcher::dispatchEvent(this, event);
}

void AttendeeList::setEnableAttendeeList(bool enable)
{
    if (enable) {
        // The grid is shown even if no subscription can be opened below. Without a connection the
        // call ends there, and a later call with one opens the subscription.
        m_states->setCurrentState(STATE_ENABLE_LIST);
        // One subscription serves the whole context: a second list, or a repeated call, finds it
        // here and must not open another.
        if (m_context->soAttendees())
            return;
        NetConnection *connection = m_context->connection();
        if (!connection)
            return;
        SharedObject *so = SharedObject::getRemote(ATTENDEE_SO, connection->uri(), false);
        AttendeeCollection *list = collection();
        // The collection follows "user_map" for as long as the subscription is open, with or
        // without a list on the screen, and also while an audience member's list is hidden.
        connect(so, &SharedObject::sync, list,
                [list, so](const QVariantList &changes) { list->applyChanges(so->data(), changes); });
        // The sync handler is connected and the object stored before connectTo, so that the first
        // data is not missed and a call coming in meanwhile already finds the subscription.
        m_context->setSoAttendees(so);
        so->connectTo(connection);
        return;
    }
    const BroadcasterConfig *config = m_context->configuration();
    // A missing configuration counts as audience, the role whose list can be closed. For host and
    // candidate a call with false does nothing, and neither does closing a list that is already
    // closed.
    const int role = config ? config->userType() : AppConstants::ROLE_TYPE_AUDIENCE;
    if (role != AppConstants::ROLE_TYPE_AUDIENCE || m_states->currentState() != STATE_ENABLE_LIST)
        return;
    // The state changes before the collection is emptied, so a change reported during the clearing
    // already says that the list is off.
    m_states->setCurrentState(STATE_DISABLE_LIST);
    unregisterAttendeeObject();
}

void AttendeeList::unregisterAttendeeObject()
{
    SharedObject *so = m_context->soAttendees();
    if (!so)
        return;
    AttendeeCollection *list = collection();
    // Cut off first, so that a sync raised while closing cannot refill the collection. Clearing
    // the context's pointer then lets a later enable subscribe anew, and removeAll leaves no stale
    // attendees behind. With no subscription the method returns early and the collection keeps its
    // entries.
    disconnect(so, &SharedObject::sync, list, nullptr);
    so->close();
    m_context->setSoAttendees(nullptr);
    list->removeAll();
}
