#pragma once

#include "widget/dialogs.h"
#include "widget/list_model.h"
#include "widget/page_controller.h"

namespace qoru {

/// The sheet of Dialogs::pickFile. It closes with the path of the file chosen.
class FilePickerController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString folder READ folder NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    /// Folders first, then the files that fit: `name`, `detail` and `isFolder`.
    Q_PROPERTY(QAbstractListModel* entries READ entries CONSTANT)

public:
    FilePickerController(Navigator& navigator, FileRequest request);

    void onInit() override;

    QString title() const { return request_.title; }
    QString folder() const { return folder_; }
    bool loading() const { return loading_; }
    QAbstractListModel* entries() { return &entries_; }

    /// Enters a folder or chooses a file. The path may be relative to the folder shown, or begin with "~".
    Q_INVOKABLE void open(const QString& path);
    Q_INVOKABLE void openRow(int row);

signals:
    void changed();

private:
    struct Entry {
        QString name;
        QString detail;
        bool isFolder = false;
    };

    static std::vector<Entry> list(const QString& folder, const QStringList& patterns);
    QCoro::Task<> enter(QString folder);

    FileRequest request_;
    QString folder_;
    bool loading_ = false;
    ListModel<Entry> entries_;
};

}  // namespace qoru
