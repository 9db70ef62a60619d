/*
 * Keeps poems as binary records in a temporary file and reads them back by index. append() notes
 * where the record starts and adds it to a memory buffer, flush() moves the buffer to the end of
 * the file, and read() flushes first if its record is not wholly on disk. A record is the author
 * id and three texts, each preceded by its length, so append() and read() must handle the fields
 * in the same order.
 */
#include "tools/content/PoemSpill.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/content/ContentError.h"

namespace versolark::content {
namespace {

constexpr std::size_t kWriteAt = 1 << 20;

// Reports errno, so call it straight after the failed system call, before anything can change the
// value.
[[noreturn]] void fail(const std::string& what)
{
    throw ContentError("poems set aside: " + what + ": " + std::strerror(errno));
}

// Written in the machine's own byte order, which suffices because the same process reads it back.
void putNumber(std::string& out, std::uint32_t value)
{
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    out.append(bytes, 4);
}

void putText(std::string& out, const std::string& text)
{
    putNumber(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

class RecordReader {
public:
    explicit RecordReader(const std::string& record) : record_(record) {}
    std::uint32_t number()
    {
        if (at_ + 4 > record_.size()) throw ContentError("poems set aside: a record is cut");
        std::uint32_t value;
        std::memcpy(&value, record_.data() + at_, 4);
        at_ += 4;
        return value;
    }
    std::string text()
    {
        const std::uint32_t size = number();
        if (at_ + size > record_.size()) throw ContentError("poems set aside: a record is cut");
        std::string out = record_.substr(at_, size);
        at_ += size;
        return out;
    }

private:
    // Held by reference: the record must outlive the reader.
    const std::string& record_;
    std::size_t at_ = 0;
};

}  // namespace

PoemSpill::PoemSpill(const std::filesystem::path& folder)
{
    std::string name = (folder / ".poems-XXXXXX").string();
    // mkstemp() replaces the X's in place, hence the writable string. Once unlinked, the file is
    // reachable only through fd_ and vanishes when that is closed.
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) fail(name);
    ::unlink(name.c_str());
}

PoemSpill::~PoemSpill()
{
    ::close(fd_);
}

std::size_t PoemSpill::append(const Poem& poem)
{
    // Taken before the fields are added, and counts the buffer too: with 1000 bytes in the file
    // and 50 pending, the record starts at 1050.
    offsets_.push_back(flushed_ + pending_.size());
    putNumber(pending_, static_cast<std::uint32_t>(poem.authorId));
    putText(pending_, poem.title);
    putText(pending_, poem.content);
    putText(pending_, poem.contentPinyin);
    if (pending_.size() >= kWriteAt) flush();
    return offsets_.size() - 1;
}

void PoemSpill::flush() const
{
    // pwrite() may write less than asked, so the loop goes on from `done`. flushed_ and pending_
    // change only after all is written, so a flush that failed can be repeated at the same offset.
    for (std::size_t done = 0; done < pending_.size();) {
        const ssize_t n =
            ::pwrite(fd_, pending_.data() + done, pending_.size() - done, static_cast<off_t>(flushed_ + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail("cannot be written");
        done += static_cast<std::size_t>(n);
    }
    flushed_ += pending_.size();
    pending_.clear();
}

Poem PoemSpill::read(std::size_t index) const
{
    const std::uint64_t start = offsets_.at(index);
    // The last record has no successor to mark its end, so it runs to the end of everything
    // appended.
    const std::uint64_t end = index + 1 < offsets_.size() ? offsets_[index + 1] : flushed_ + pending_.size();
    if (end > flushed_) flush();
    std::string record(end - start, '\0');
    for (std::size_t done = 0; done < record.size();) {
        const ssize_t n = ::pread(fd_, record.data() + done, record.size() - done, static_cast<off_t>(start + done));
        if (n < 0 && errno == EINTR) continue;
        // 0 means the file ended before the record did, which would otherwise loop forever.
        if (n <= 0) fail("cannot be read back");
        done += static_cast<std::size_t>(n);
    }
    RecordReader in(record);
    Poem poem;
    poem.authorId = static_cast<int>(in.number());
    poem.title = in.text();
    poem.content = in.text();
    poem.contentPinyin = in.text();
    return poem;
}

}  // namespace versolark::content
