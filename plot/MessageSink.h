// Where the reading and scaling of a plot send their message boxes: the box's title and text and,
// for a fault of the data file, the 1-based line that caused it. The program shows each message in
// a modal box; the tests and the checker keep them in a RecordingSink.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class MessageSink {
  public:
    virtual ~MessageSink() = default;
    // Returns when the message has been seen. `line` is 0 when no single line of a file caused it.
    virtual void message(std::string_view title, std::string_view text, int line) = 0;
};

// Keeps every message, in order.
class RecordingSink final : public MessageSink {
  public:
    struct Message {
        std::string title;
        std::string text;
        int line = 0;
        friend bool operator==(const Message&, const Message&) = default;
    };

    void message(std::string_view title, std::string_view text, int line) override {
        messages.push_back({std::string(title), std::string(text), line});
    }

    std::vector<Message> messages;
};
