#include "app/common/checked_write.h"

#include "app/common/file_system_calls.h"
#include "app/common/native_paths.h"
#include "app/common/output_permission.h"

#include <QIODevice>
#include <QRandomGenerator>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace app {

namespace {

constexpr int namingAttempts = 100;

[[noreturn]] void failToSave(const QString& fileName, const QString& what, const QString& reason)
{
    throw SaveError(
        QStringLiteral("Unable to save %1 \"%2\": %3").arg(what, shownFileName(fileName), reason).toStdString());
}

QString reasonOf(const std::error_code& error)
{
    return QString::fromLocal8Bit(error.message().c_str());
}

// The new file beside the output, under a name of its own until it takes
// the output's name; removed when that never happens.
class NewFile {
public:
    NewFile(const std::filesystem::path& output, std::error_code& error)
    {
        for (int attempt = 0; attempt < namingAttempts; ++attempt) {
            error.clear();
            // A short name of its own: the output's name with more after it
            // would not fit where the output's name is as long as names go.
            const std::filesystem::path candidate =
                output.parent_path()
                / (".vswr-" + std::to_string(QRandomGenerator::global()->bounded(1000000)) + ".part");
            m_descriptor = createNewFile(candidate, error);
            if (m_descriptor >= 0) {
                m_path = candidate;
                return;
            }
            if (error != std::errc::file_exists)
                return;
        }
    }
    ~NewFile()
    {
        std::error_code ignored;
        if (m_descriptor >= 0)
            syncAndClose(m_descriptor, ignored);
        if (!m_path.empty() && !m_named)
            std::filesystem::remove(m_path, ignored);
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    int descriptor() const { return m_descriptor; }
    void close(std::error_code& error)
    {
        syncAndClose(m_descriptor, error);
        m_descriptor = -1;
    }
    void takeNameOf(const std::filesystem::path& output, std::error_code& error)
    {
        replaceFile(m_path, output, error);
        m_named = !error;
    }

private:
    std::filesystem::path m_path;
    int m_descriptor = -1;
    bool m_named = false;
};

// The new file as a device for Qt's writers. Qt's own file device takes a
// write the system accepts only in part as done, and forgets a failed write
// at the next one; here every byte is written or the first failure is kept.
class FileSink : public QIODevice {
public:
    explicit FileSink(int descriptor) : m_descriptor(descriptor) { open(QIODevice::WriteOnly); }

    const std::error_code& failure() const { return m_failure; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (!m_failure)
            writeAll(m_descriptor, data, std::size_t(size), m_failure);
        return m_failure ? -1 : size;
    }

private:
    int m_descriptor;
    std::error_code m_failure;
};

// A file saved again keeps who may read it.
void keepPermissions(const std::filesystem::path& output, const std::filesystem::path& newFile)
{
    std::error_code ignored;
    const std::filesystem::file_status old = std::filesystem::status(output, ignored);
    if (std::filesystem::is_regular_file(old))
        std::filesystem::permissions(newFile, old.permissions(), ignored);
}

// What `writeContent` threw, as a reason; empty when it threw nothing.
QString contentFailure(const std::function<void(QIODevice&)>& writeContent, QIODevice& device)
{
    try {
        writeContent(device);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("not enough memory");
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

void refuseUnwritableOutput(const QString& fileName, const QString& what, const QStringList& inputs)
{
    const QString reason = whyNotWritable(fileName, inputs);
    if (!reason.isEmpty())
        failToSave(fileName, what, reason);
}

void writeFileChecked(const QString& fileName, const QString& what, const QStringList& inputs,
                      const std::function<void(QIODevice&)>& writeContent)
{
    refuseUnwritableOutput(fileName, what, inputs);
    const std::filesystem::path output = toPath(fileName);
    std::error_code error;
    NewFile newFile(output, error);
    if (error)
        failToSave(fileName, what, reasonOf(error));
    keepPermissions(output, newFile.path());

    FileSink sink(newFile.descriptor());
    const QString failure = contentFailure(writeContent, sink);
    // A failed write explains a failure best, whatever the writer made of it.
    if (sink.failure())
        failToSave(fileName, what, reasonOf(sink.failure()));
    if (!failure.isEmpty())
        failToSave(fileName, what, failure);
    newFile.close(error);
    if (error)
        failToSave(fileName, what, reasonOf(error));

    // Whatever took the name meanwhile is checked as well.
    refuseUnwritableOutput(fileName, what, inputs);
    newFile.takeNameOf(output, error);
    if (error)
        failToSave(fileName, what, reasonOf(error));
}

} // namespace app
