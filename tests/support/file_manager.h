#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace qoru {

/// Stands in for the desktop's file manager while it lives.
class FileManager : public QObject {
    Q_OBJECT

public:
    enum Behaviour { opens, fails };

    /// One that fails makes the desktop report every folder as not opened.
    explicit FileManager(Behaviour behaviour = opens);
    ~FileManager() override;

    Q_INVOKABLE void open(const QUrl& folder) { opened.append(folder.toLocalFile()); }

    QStringList opened;
};

}  // namespace qoru
