#include "platform/system/MozcReply.h"

#include "platform/system/SExpression.h"

namespace platform {

namespace {

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::vector<PreeditSegment> ReadPreedit(const SExpression& preedit)
{
    std::vector<PreeditSegment> segments;
    const SExpression* list = preedit.Entry("segment");
    if (!list)
        return segments;
    // (segment ((annotation . underline)(value . "か")...) (...))
    for (std::size_t i = 1; i < list->items.size(); ++i) {
        const SExpression& segment = list->items[i];
        const SExpression* annotation = segment.Atom("annotation");
        segments.push_back({Utf8(segment.StringValue("value").value_or(std::string())),
                            Utf8(segment.StringValue("key").value_or(std::string())),
                            annotation && annotation->IsSymbol("highlight")});
    }
    return segments;
}

// (all-candidate-words . ((focused-index . 1)(candidates ((index . 0)(value
// . "感じ")...) ...)(category . conversion)): the whole list, where the
// candidate window shows only a page of it.
void ReadCandidates(const SExpression& words, MozcReply& reply)
{
    const std::optional<long long> focused = words.IntegerValue("focused-index");
    const SExpression* list = words.Entry("candidates");
    if (!focused || !list)
        return;
    for (std::size_t i = 1; i < list->items.size(); ++i)
        reply.candidates.push_back(
            Utf8(list->items[i].StringValue("value").value_or(std::string())));
    if (*focused >= 0 && *focused < qsizetype(reply.candidates.size()))
        reply.focusedCandidate = int(*focused);
    else
        reply.candidates.clear();
}

}  // namespace

QString MozcReply::PreeditText() const
{
    QString text;
    for (const PreeditSegment& segment : preedit)
        text += segment.text;
    return text;
}

int MozcReply::FocusedSegment() const
{
    for (std::size_t i = 0; i < preedit.size(); ++i) {
        if (preedit[i].focused)
            return int(i);
    }
    return -1;
}

std::optional<MozcReply> ParseMozcReply(std::string_view line)
{
    const std::optional<SExpression> read = ReadSExpression(line);
    if (!read || read->kind != SExpression::Kind::List)
        return std::nullopt;
    MozcReply reply;
    if (read->IsTrue("mozc-emacs-helper")) {
        reply.kind = MozcReply::Kind::Greeting;
        return reply;
    }
    reply.eventId = read->IntegerValue("emacs-event-id").value_or(-1);
    if (const SExpression* error = read->Atom("error")) {
        reply.kind = MozcReply::Kind::Error;
        reply.error = Utf8(error->text);
        if (std::optional<std::string> message = read->StringValue("message"))
            reply.error += QStringLiteral(": ") + Utf8(*message);
        return reply;
    }
    const SExpression* output = read->Entry("output");
    if (!output || reply.eventId < 0)
        return std::nullopt;
    reply.sessionId = read->IntegerValue("emacs-session-id").value_or(-1);
    reply.consumed = output->IsTrue("consumed");
    if (const SExpression* preedit = output->Entry("preedit"))
        reply.preedit = ReadPreedit(*preedit);
    if (const SExpression* words = output->Entry("all-candidate-words"))
        ReadCandidates(*words, reply);
    if (const SExpression* result = output->Entry("result"))
        reply.result = Utf8(result->StringValue("value").value_or(std::string()));
    return reply;
}

}  // namespace platform
