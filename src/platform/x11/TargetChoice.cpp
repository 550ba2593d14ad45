/*
 * Turns an owner's list of targets into the ones to fetch, each with how its bytes are to be read.
 * All names of the text collapse into one fetch of the form bestText() picks, and the picture
 * targets into one fetch picked by bestPicture(). Protocol targets are skipped, and each other
 * target is fetched once under its own name, in the owner's order.
 */
#include "platform/x11/TargetChoice.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace tc {

namespace {

// Part of the selection protocol, or Qt's private picture form: never content.
const QList<QByteArray> kNotContent = {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "DELETE", "INCR",
                                       "application/x-qt-image"};

// The forms of the text, best first: one of them is fetched, the others are the same text.
struct TextForm {
    const char* target;
    TargetUse use;
};
// Earlier entries win whatever the owner's order. COMPOUND_TEXT and other charsets count as text
// aliases but are no form here, so a list offering only those yields no text.
const TextForm kTextForms[] = {{"UTF8_STRING", TargetUse::Utf8Text},
                               {"text/plain;charset=utf-8", TargetUse::Utf8Text},
                               {"text/plain", TargetUse::Utf8Text},
                               {"STRING", TargetUse::Latin1Text},
                               {"TEXT", TargetUse::Utf8Text}};

bool isTextAlias(const QByteArray& target)
{
    const QByteArray lower = target.toLower();
    return lower == "utf8_string" || lower == "string" || lower == "text" || lower == "compound_text"
        || lower == "text/plain" || lower.startsWith("text/plain;charset=");
}

bool isBitmap(const QByteArray& target)
{
    const QByteArray lower = target.toLower();
    return lower == "image/bmp" || lower == "image/x-bmp" || lower == "image/x-ms-bmp" || lower == "image/x-win-bitmap";
}

// The target is lowered before the lookup, so readableImages matches only when it holds lowercase
// names.
bool isImage(const QByteArray& target, const QList<QByteArray>& readableImages)
{
    return isBitmap(target) || readableImages.contains(target.toLower());
}

std::optional<ChosenTarget> bestText(const QList<QByteArray>& targets)
{
    for (const TextForm& form : kTextForms) {
        const auto found = std::find_if(targets.cbegin(), targets.cend(),
                                        [&](const QByteArray& target) { return target.toLower() == QByteArray(form.target).toLower(); });
        if (found != targets.cend())
            return ChosenTarget{*found, form.use};
    }
    return std::nullopt;
}

// The preference is image/png, then any readable non-bitmap format, then a bitmap read as Bitmap.
// For example, with image/bmp and image/jpeg listed and jpeg readable, image/jpeg is chosen.
std::optional<ChosenTarget> bestPicture(const QList<QByteArray>& targets, const QList<QByteArray>& readableImages)
{
    if (targets.contains("image/png"))
        return ChosenTarget{"image/png", TargetUse::Picture};
    for (const QByteArray& target : targets) {
        if (!isBitmap(target) && readableImages.contains(target.toLower()))
            return ChosenTarget{target, TargetUse::Picture};
    }
    for (const QByteArray& target : targets) {
        if (isBitmap(target))
            return ChosenTarget{target, TargetUse::Bitmap};
    }
    return std::nullopt;
}

} // namespace

QList<ChosenTarget> chooseTargets(const QList<QByteArray>& targets, const QList<QByteArray>& readableImages)
{
    std::optional<ChosenTarget> text = bestText(targets);
    std::optional<ChosenTarget> picture = bestPicture(targets, readableImages);
    QList<ChosenTarget> chosen;
    QSet<QByteArray> listed;
    for (const QByteArray& target : targets) {
        // An owner may list a target twice; it is fetched once.
        if (kNotContent.contains(target) || listed.contains(target))
            continue;
        listed.insert(target);
        // With image/png readable, the list TARGETS, STRING, image/png, UTF8_STRING, text/uri-list
        // yields UTF8_STRING in STRING's place, then image/png, then text/uri-list. The later
        // UTF8_STRING adds nothing because the text has already been taken.
        if (isTextAlias(target)) {
            // The text goes where the owner first listed any of its forms.
            if (text)
                chosen.append(*std::exchange(text, std::nullopt));
        } else if (isImage(target, readableImages)) {
            if (picture)
                chosen.append(*std::exchange(picture, std::nullopt));
        } else {
            chosen.append({target, target == "text/uri-list" ? TargetUse::UriList : TargetUse::Named});
        }
    }
    return chosen;
}

} // namespace tc
