/*
 * Builds the main window's form in parts: the shell first, then up to four pages, each built at
 * most once. setupShell has to run before the rest, because it records the window and starts the
 * picture reading the later steps draw on; until then setupPage and placeShellPictures return
 * without doing anything. When a part's widgets stand, the window's on_ slots are connected to the
 * objects of that part alone.
 */
#include "mainwindow/CameraForm.h"

#include "mainwindow/core/PicturesReadAside.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMetaMethod>
#include <QPixmap>

namespace {

// The form's pictures of about a thousand pixels a side: decoding each takes about 20 ms, so
// they are read on pool threads while the form is built and set when their part stands.
const char *const kWindowIcon = ":/icons/qivo_logo_rund.png";
const char *const kGreyPen = ":/icons/stift_grau_ohneRand.png";
const char *const kWelcomeLogo = ":/resources/images/qivo_logo_rund_1024.png";
const char *const kOrangePencil = ":/icons/stift_orange_ohneRand.png";
const char *const kNineSquares = ":/icons/menu_icon.png";

// The pool delivers QImage because QPixmap is meant for the GUI thread, so the conversion happens
// here. The picture is registered for one state only, and QIcon falls back to it for states
// without a pixmap of their own.
QIcon iconOf(QImage image, QIcon::State state)
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(std::move(image)), QIcon::Normal, state);
    return icon;
}

} // namespace

QString qivoCameraFormText(const char *source, const char *comment)
{
    return QCoreApplication::translate("Camera", source, comment);
}

namespace Ui {

Camera::Camera()
    : CameraShell()
    , CameraAnalysisPage()
    , CameraConfigurationTab()
    , CameraToolsPage()
    , CameraFilingPage()
{
}

Camera::~Camera() = default;

// Looks among the kept pictures first, then asks the reader, and decodes on the spot if there is
// no reader. Taking a picture removes it from m_picturesKept, so its memory goes once the last
// user is done. In setupUi the grey pen is fetched for toolButton_Ablage with AgainLater, and the
// Analysis page then takes the kept one.
QImage Camera::picture(const char *path, Use use)
{
    const QString key = QString::fromLatin1(path);
    QImage image = m_picturesKept.contains(key) ? m_picturesKept.take(key)
                                                  : (m_pictures ? m_pictures->take(key) : QImage(key));
    // QImage shares its pixels between copies, so keeping one costs no second picture.
    if (use == Use::AgainLater)
        m_picturesKept.insert(key, image);
    return image;
}

void Camera::setupUi(QMainWindow *window)
{
    setupShell(window);
    placeShellPictures();
    for (Page page : {Page::Analysis, Page::Configuration, Page::Tools, Page::Filing})
        setupPage(page);
}

void Camera::setupShell(QMainWindow *window)
{
    m_window = window;
    m_pictures = std::make_unique<PicturesReadAside>(QStringList{QString::fromLatin1(kWindowIcon),
                                                                 QString::fromLatin1(kGreyPen),
                                                                 QString::fromLatin1(kWelcomeLogo),
                                                                 QString::fromLatin1(kOrangePencil),
                                                                 QString::fromLatin1(kNineSquares)});
    CameraShell::setupUi(window);
    // Runs while no page is built yet, so the search finds the shell's objects and the window
    // itself; setupPage connects the rest.
    connectSlotsByName(window, window, true);
}

void Camera::placeShellPictures()
{
    if (!m_window || m_shellPicturesPlaced)
        return;
    m_shellPicturesPlaced = true;
    m_window->setWindowIcon(iconOf(picture(kWindowIcon), QIcon::Off));
    toolButton_Ablage->setIcon(iconOf(picture(kGreyPen, Use::AgainLater), QIcon::On));
    label_3->setPixmap(QPixmap::fromImage(picture(kWelcomeLogo)));
}

QWidget *Camera::pageWidget(Page page) const
{
    switch (page) {
    case Page::Analysis:
        return page_00_analyse;
    case Page::Configuration:
        return tab_Konfiguration;
    case Page::Tools:
        return page_07_Werkzeuge;
    case Page::Filing:
        return page_08_Ablage;
    }
    return nullptr;
}

void Camera::setupPage(Page page)
{
    const int index = static_cast<int>(page);
    if (!m_window || m_built[index])
        return;
    // The configuration tab sits inside the Analysis page, and its pointer is null until that page
    // is built. Asking for Configuration first therefore builds both, and a later call for
    // Analysis returns at the check above.
    if (page == Page::Configuration)
        setupPage(Page::Analysis);
    m_built[index] = true;
    // Read only now, after the possible build of Analysis, so that tab_Konfiguration is set.
    QWidget *root = pageWidget(page);
    switch (page) {
    case Page::Analysis:
        CameraAnalysisPage::setupUi(root);
        toolButton_takeoverToClipboard->setIcon(iconOf(picture(kGreyPen), QIcon::Off));
        break;
    case Page::Configuration:
        CameraConfigurationTab::setupUi(root);
        break;
    case Page::Tools:
        CameraToolsPage::setupUi(root);
        break;
    case Page::Filing:
        CameraFilingPage::setupUi(root);
        label_18->setPixmap(QPixmap::fromImage(picture(kOrangePencil)));
        toolButton_more_Ablage->setIcon(iconOf(picture(kNineSquares), QIcon::Off));
        break;
    }
    // The root is left out because it was already connected with the part that holds it; a second
    // connection would run its slot twice per signal.
    connectSlotsByName(m_window, root, false);
}

void Camera::retranslateUi(QMainWindow *window)
{
    CameraShell::retranslateUi(window);
    // An unbuilt page has null widgets, so each page's texts are set only once its flag is up.
    if (m_built[static_cast<int>(Page::Analysis)])
        CameraAnalysisPage::retranslateUi(page_00_analyse);
    if (m_built[static_cast<int>(Page::Configuration)])
        CameraConfigurationTab::retranslateUi(tab_Konfiguration);
    if (m_built[static_cast<int>(Page::Tools)])
        CameraToolsPage::retranslateUi(page_07_Werkzeuge);
    if (m_built[static_cast<int>(Page::Filing)])
        CameraFilingPage::retranslateUi(page_08_Ablage);
}

// Splits each slot name into object and signal by trying the known object names, since both halves
// may contain underscores. Inherited methods are walked too, as methodCount includes those of the
// base classes.
void Camera::connectSlotsByName(QObject *receiver, QObject *root, bool includeRoot)
{
    QObjectList objects;
    for (QObject *child : root->findChildren<QObject *>())
        objects.append(child);
    if (includeRoot)
        objects.append(root);
    const QMetaObject *receiverMeta = receiver->metaObject();
    for (int i = 0; i < receiverMeta->methodCount(); ++i) {
        const QMetaMethod slot = receiverMeta->method(i);
        const QByteArray slotSignature = slot.methodSignature();
        if (!slotSignature.startsWith("on_"))
            continue;
        for (QObject *object : std::as_const(objects)) {
            const QByteArray name = object->objectName().toLatin1();
            // For on_toolButton_Ablage_clicked() and the 17 characters of toolButton_Ablage,
            // position 20 must be an underscore and the signal clicked() starts at 21. An object
            // named toolButton would pass as well, but leaves Ablage_clicked(), for which no
            // signal is found, and the search goes on.
            if (name.isEmpty() || !slotSignature.mid(3).startsWith(name) || slotSignature.size() <= name.size() + 3
                || slotSignature.at(name.size() + 3) != '_')
                continue;
            const QByteArray signal = slotSignature.mid(name.size() + 4);
            const QMetaObject *senderMeta = object->metaObject();
            QMetaMethod found;
            const int exact = senderMeta->indexOfSignal(signal.constData());
            if (exact >= 0) {
                found = senderMeta->method(exact);
            } else {
                // As the form's own connection does: the first signal of that name whose
                // arguments begin with the slot's.
                const QByteArray stem = signal.left(signal.size() - 1);
                for (int k = 0; k < senderMeta->methodCount() && !found.isValid(); ++k) {
                    const QMetaMethod candidate = senderMeta->method(k);
                    if (candidate.methodType() == QMetaMethod::Signal && candidate.methodSignature().startsWith(stem))
                        found = candidate;
                }
            }
            // A slot gets at most one sender, the first object that connects; if the connection
            // fails, the next object is tried.
            if (found.isValid() && QObject::connect(object, found, receiver, slot))
                break;
        }
    }
}

} // namespace Ui
