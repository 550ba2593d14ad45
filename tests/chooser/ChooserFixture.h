#pragma once
#include "chooser/ChooserState.h"
#include "columns/ColumnLoading.h"
#include "store/ByteFields.h"
#include "store/NameFiles.h"
#include "store/SelectionFiles.h"
#include "support/AppFixture.h"
#include "support/FileBytes.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tc::test {

// An App whose columns are loaded, with helpers to lay out libraries and groups.
struct ChooserFixture : AppFixture {
    ChooserFixture() { loadAllColumns(app); }

    QString libraryFolder(int library) const { return libraryFolderOf(app.folders.data, library); }
    // A clip in slot `slot` of a group: its data file and its named companion file.
    void putClip(int library, int group, int slot, const QByteArray& name)
    {
        const ClipPaths paths = groupClipPaths(libraryFolder(library), group, slot);
        writeFile(paths.clipFile, "clip");
        writeThumb(paths.thumbFile, name);
    }
    void nameRecord(const QString& file, int index, const QByteArray& name, qint16 bold = 0)
    {
        EXPECT_TRUE(writeNameRecord(file, index, name, HighlightRecord{bold, 0, qint32(kWhite)}));
    }
    QString libNames() const { return app.folders.data + kLibNamesFile; }
    QString groupNames(int library) const { return libraryFolder(library) + kGroupNamesFile; }
    QByteArray shownName(const QString& file, int index) const
    {
        return rightTrimmed(readNameRecord(file, index).name);
    }
    QStringList files(int library) const
    {
        QStringList names = QDir(libraryFolder(library)).entryList({"Group*", "Thumb*"}, QDir::Files, QDir::Name);
        names.removeAll(kGroupNamesFile);
        return names;
    }
};

} // namespace tc::test
