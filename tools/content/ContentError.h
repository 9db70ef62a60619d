#pragma once

#include <stdexcept>
#include <string>

namespace versolark::content {

// Raised for bad input or a failed write; the message names the file and, where
// there is one, the record.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace versolark::content
