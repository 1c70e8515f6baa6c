/*
 * Keeps the multimedia page's web link and trigger sound for one bound 3D object. Open copies both
 * from the object and keeps them as the loaded baseline. FollowObject brings in outside changes to
 * fields the person left alone, and Apply writes both back as one undo step. The file choosers
 * only edit the page's values, and SheetClosing applies them only when they differ from the
 * object.
 */
#include "library/ModelAttr4.h"

#include <filesystem>
#include <optional>

#include "document/HousDoc.h"
#include "foundation/ApplicationValues.h"
#include "foundation/Prompt.h"
#include "library/FollowObjectValue.h"
#include "objects/3DObject.h"
#include "objects/ObjectRecordFields.h"
#include "platform/fs/StoredPath.h"
#include "platform/media/SoundFile.h"

namespace {

constexpr int kMultimediaGroup = 4;
constexpr const char* kWebPageFilter = "Html File (*.htm;*.html)|*.htm;*.html|All File(*.*)|*.*||";
constexpr const char* kSoundFilter = "Wav File (*.wav)|*.wav|All File(*.*)|*.*||";

// A chosen file in the form designs keep; nothing when it is not there.
std::optional<std::string> StoredFileOf(const std::optional<std::string>& chosen) {
    // A choice that is not an existing regular file gives nothing; any other is made absolute and
    // turned into the stored form.
    std::error_code error;
    if (!chosen || !std::filesystem::is_regular_file(*chosen, error)) {
        return std::nullopt;
    }
    return pfs::ToStoredPath(std::filesystem::absolute(*chosen, error).string());
}

}  // namespace

void CModelAttr4::SetObject(CHousDoc* doc, C3DObject* object) {
    m_doc = doc;
    m_object = object;
}

void CModelAttr4::Open() {
    if (m_object == nullptr) {
        return;
    }
    m_webLink = m_object->GetWebLink();
    m_sound = m_object->GetTriggerSound();
    m_loadedWebLink = m_webLink;
    m_loadedSound = m_sound;
}

bool CModelAttr4::FollowObject() {
    if (m_object == nullptr) {
        return false;
    }
    // Both calls run before the ||, so the sound follows even when the link changed.
    const bool link = FollowObjectValue(m_webLink, m_loadedWebLink, m_object->GetWebLink());
    const bool sound = FollowObjectValue(m_sound, m_loadedSound, m_object->GetTriggerSound());
    return link || sound;
}

// Compares the page with the object itself, not with the loaded baseline.
bool CModelAttr4::Changed() const {
    return m_object != nullptr &&
           (m_webLink != m_object->GetWebLink() || m_sound != m_object->GetTriggerSound());
}

bool CModelAttr4::Apply() {
    if (m_object == nullptr || m_doc == nullptr) {
        return false;
    }
    // Whatever the person left alone is written as the object holds it now.
    FollowObject();
    C3DObject& object = *m_object;
    m_doc->SnapshotObjectProperties(object, kMultimediaGroup);
    object.SetWebLink(m_webLink);
    object.SetTriggerSound(m_sound);
    m_loadedWebLink = m_webLink;
    m_loadedSound = m_sound;
    m_doc->CommitObjectProperties(object);
    m_doc->SetDesignModified(1);
    return true;
}

void CModelAttr4::SheetClosing() {
    // Following first lets untouched fields take the object's values, so closing without edits
    // finds no difference and leaves no undo step.
    FollowObject();
    if (Changed()) {
        Apply();
    }
}

void CModelAttr4::ChooseWebPage() {
    if (m_object == nullptr) {
        return;
    }
    FileNameRequest request;
    request.filter = kWebPageFilter;
    const C3DObject* bound = m_object;
    const std::optional<std::string> chosen = AskFileName(request);
    // The dialog is modal; an answer that arrives after another object was bound is dropped.
    if (m_object != bound) {
        return;
    }
    // No name back clears the link; a name that is not an existing file leaves it unchanged.
    if (!chosen) {
        m_webLink.clear();
    } else if (const std::optional<std::string> stored = StoredFileOf(chosen)) {
        m_webLink = *stored;
    }
}

void CModelAttr4::ChooseSound() {
    if (m_object == nullptr || m_doc == nullptr) {
        return;
    }
    FileNameRequest request;
    request.filter = kSoundFilter;
    // Browsing starts in the Sound subfolder of the program folder.
    request.folder = (std::filesystem::path(m_doc->GetProgramFolder()) / "Sound").string();
    const C3DObject* bound = m_object;
    const std::optional<std::string> chosen = AskFileName(request);
    if (m_object != bound) {
        return;
    }
    if (!chosen) {
        m_sound.clear();
    } else if (const std::optional<std::string> stored = StoredFileOf(chosen)) {
        m_sound = *stored;
        // A newly taken sound is played at once.
        PlaySound();
    }
}

void CModelAttr4::PlaySound() const {
    // Plays the page's sound rather than the object's, so an unapplied choice can be heard.
    media::PlaySoundFile(MediaFileOfStoredPath(m_sound));
}

void CModelAttr4::StopSounds() {
    media::StopSoundFiles();
}
