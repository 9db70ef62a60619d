// An owned libmpg123 decoder handle, quiet and gapless, with `extraFlags`
// added; closed and deleted with the pointer. Depends on libmpg123.
#pragma once

#include <mpg123.h>

#include <memory>

namespace lark {

struct Mp3HandleCloser {
    void operator()(mpg123_handle* handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using Mp3Handle = std::unique_ptr<mpg123_handle, Mp3HandleCloser>;

inline Mp3Handle newMp3Handle(long extraFlags = 0)
{
    Mp3Handle handle(mpg123_new(nullptr, nullptr));
    if (handle) mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | extraFlags, 0);
    return handle;
}

}  // namespace lark
