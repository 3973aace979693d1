/*
 * Gives the readers typed access to one settings record that lives outside this class, so getters
 * see a new value as soon as a setter has run, before it is stored. Most setters pass through
 * `change`, which compares old and new and starts a save only on a difference. Numbers with limits
 * are clamped first, and settings without a field go through `setValue` into a JSON text.
 * Listeners get a signal without data and read the getters again.
 */
#pragma once

#include <QObject>

#include "database/app_data_unique_mange.h"
#include "utils/json.h"

namespace qoru {

/// The readers' view of the settings record. A setter changes the value at once and starts a save,
/// unless the value is the same; `changed` follows when the record is stored.
class Profile : public QObject {
    Q_OBJECT

public:
    // With `no`, the value is saved just the same, but `changed` is not emitted for it.
    enum class Notify { no, yes };

    // Built on the first call and shared from then on. Saves keep a reference to it while they
    // run, which is sound because it lives until the program ends.
    static Profile& instance();

    // The getters return what the record holds. Limits are applied only by the setters, so a
    // stored value outside them comes back unclamped.
    double novelFontSize() const { return settings().novelFontSize; }
    double novelFontSpacing() const { return settings().novelFontSpacing; }
    double novelHeight() const { return settings().novelHeight; }
    double novelTopPadding() const { return settings().novelTopPadding; }
    double novelBottomPadding() const { return settings().novelBottomPadding; }
    double novelLeftPadding() const { return settings().novelLeftPadding; }
    double novelParagraphPadding() const { return settings().novelParagraphPadding; }
    double novelTitleInterval() const { return settings().novelTitleInterval; }
    double navelFooterHeight() const { return settings().novelFooterHeight; }
    double novelTitleFontSize() const { return settings().novelTitleFontSize; }
    double novelTitleTop() const { return settings().novelTitleTop; }
    qint64 novelIndentation() const { return settings().novelIndentation; }
    qint64 novelTitleCenter() const { return settings().novelTitleCenter; }
    qint64 novelFooterDivider() const { return settings().novelFooterDivider; }
    qint64 novelPageSwitch() const { return settings().novelPageSwitch; }
    qint64 novelConvTextType() const { return settings().novelConvTextType; }
    // The cast brings the field to the 32-bit type that the colour setters and `setNovelColor`
    // take, so comparisons there are between like types.
    quint32 novelBackgroundColor() const { return quint32(settings().novelBackgroundColor); }
    quint32 novelFontColor() const { return quint32(settings().novelFontColor); }
    QString novelBackgroundImg() const { return settings().novelBackgroundImg; }
    QString novelFontFamily() const { return settings().novelFontFamily; }
    bool novelFontBold() const { return settings().novelFontBold; }
    bool novelKeepOn() const { return settings().novelKeepOn; }
    bool novelShowSystemInfo() const { return settings().novelShowSystemInfo; }
    bool novelLongCopyMode() const { return settings().novelLongCopyMode; }
    std::optional<QString> novelVoices() const { return settings().novelVoices; }
    // The field stays empty until a rate is set, and 0.5 stands in for it without being stored.
    double novelTTSRate() const { return settings().novelTTSRate.value_or(0.5); }
    AreaTap novelAreaTap() const { return settings().novelAreaTap; }
    QList<NovelTheme> novelThemes() const { return settings().novelThemes; }
    qint64 mangaDirection() const { return settings().mangaDirection; }
    bool mangaLandscape() const { return settings().mangaLandscape; }
    bool mangaKeepOn() const { return settings().mangaKeepOn; }
    bool showMangaInfo() const { return settings().showMangaInfo; }

    // These keep the value within its limits, and pass over a change of 0.01 or less.
    void setNovelFontSize(double value) { setFloatValue(settings().novelFontSize, value, 15, 40); }
    // A request for 25 is held as 20. Asking for 25 again compares 20 with 20, so it starts no
    // save.
    void setNovelFontSpacing(double value) { setFloatValue(settings().novelFontSpacing, value, 0, 20); }
    void setNovelHeight(double value) { setFloatValue(settings().novelHeight, value, 1, 3); }
    void setNovelTopPadding(double value) { setFloatValue(settings().novelTopPadding, value, 5, 80); }
    void setNovelBottomPadding(double value) { setFloatValue(settings().novelBottomPadding, value, 5, 80); }
    void setNovelLeftPadding(double value) { setFloatValue(settings().novelLeftPadding, value, 5, 80); }
    void setNovelParagraphPadding(double value) { setFloatValue(settings().novelParagraphPadding, value, 0, 50); }
    void setNovelTitleInterval(double value) { setFloatValue(settings().novelTitleInterval, value, 5, 200); }
    void setNavelFooterHeight(double value) { setFloatValue(settings().novelFooterHeight, value, 12, 100); }
    void setNovelTitleFontSize(double value) { setFloatValue(settings().novelTitleFontSize, value, 15, 50); }
    void setNovelTitleTop(double value) { setFloatValue(settings().novelTitleTop, value, 0, 200); }
    // Whole numbers are held between 0 and the limit given here, and a difference of one is enough
    // to save: 6 becomes 4, and -1 becomes 0.
    void setNovelIndentation(qint64 value) { setIntValue(settings().novelIndentation, value, 4); }
    // A limit of 1 leaves just 0 and 1 as possible values.
    void setNavelTitleCenter(qint64 value) { setIntValue(settings().novelTitleCenter, value, 1); }
    void setNavelFooterDivider(qint64 value) { setIntValue(settings().novelFooterDivider, value, 1); }

    // From here on values are taken as given, without limits, and any difference counts. A caller
    // has to pass a value that the readers can handle.
    void setNovelPageSwitch(qint64 value) { change(settings().novelPageSwitch, value); }
    void setNovelConvTextType(qint64 value) { change(settings().novelConvTextType, value); }
    void setNovelBackgroundColor(quint32 value) { change(settings().novelBackgroundColor, value); }
    void setNovelFontColor(quint32 value) { change(settings().novelFontColor, value); }
    void setNovelBackgroundImg(const QString& value) { change(settings().novelBackgroundImg, value); }
    void setNovelFontFamily(const QString& value) { change(settings().novelFontFamily, value); }
    void setNovelFontBold(bool value) { change(settings().novelFontBold, value); }
    void setNovelKeepOn(bool value) { change(settings().novelKeepOn, value); }
    void setNovelShowSystemInfo(bool value) { change(settings().novelShowSystemInfo, value); }
    // The setters with `Notify::no` emit nothing, so code that shows one of these values has to
    // update itself after setting it.
    void setNovelLongCopyMode(bool value) { change(settings().novelLongCopyMode, value, Notify::no); }
    void setNovelVoices(const QString& value) { change(settings().novelVoices, value, Notify::no); }
    // An empty field differs from every rate, so setting 0.5 for the first time is saved although
    // the getter gave 0.5 already.
    void setNovelTTSRate(double value) { change(settings().novelTTSRate, value, Notify::no); }
    void setMangaLandscape(bool value) { change(settings().mangaLandscape, value, Notify::no); }
    void setMangaDirection(qint64 value) { change(settings().mangaDirection, value, Notify::no); }
    void setNovelAreaTap(const AreaTap& value);

    /// Applies a theme. The fit is taken only when a colour or the picture differs.
    void setNovelColor(quint32 background, quint32 text, const QString& picture, qint64 fit);

    /// A counter that the novel reader raises to have its pages laid out again. It is never stored, and
    /// setting it always notifies.
    int novelContentRefresh() const { return novelContentRefresh_; }
    // Emits at once instead of after a save, as there is nothing to store.
    void setNovelContentRefresh(int value);

    /// A further setting, kept in `novelCustomConfig`; nothing unless it is there and of T's kind.
    template <typename T>
    std::optional<T> getValue(std::string_view key) const {
        // The whole text is decoded on each call, so code that needs a value often does better to
        // keep it.
        return jsonAs<T>(jsonMember(customConfig(), key));
    }

    // The value is compared with the member held under the key, and an equal one starts no save.
    // The other keys keep their values.
    void setValue(const std::string& key, const Json& value, Notify notify = Notify::yes);

    // Gives 0 when the key is absent or holds another kind of value.
    qint64 getNovelBackgroundFit() const;
    void setNovelBackgroundFit(qint64 value);
    qint64 getNovelBackgroundFilter() const;
    void setNovelBackgroundFilter(qint64 value);

signals:
    // Carries no hint of which setting changed. It comes from a finished save or from
    // `setNovelContentRefresh`.
    void changed();

private:
    Profile();

    // A reference to the shared record, not a copy: the setters write through it, and the save
    // stores what they wrote.
    static AppDataUnique& settings() { return AppDataUniqueMange::appDataUnique(); }
    static Json customConfig();
    // Does not save, which lets `setNovelColor` change several values before a single save.
    static void putCustomValue(const std::string& key, const Json& value);

    // `std::exchange` stores the new value and returns the old one for the comparison. With 3
    // held, setting 5 compares 3 with 5 and saves; setting 5 again compares 5 with 5 and does not.
    // The field is therefore up to date before the save starts.
    template <typename Field, typename Value>
    void change(Field& field, const Value& value, Notify notify = Notify::yes) {
        if (std::exchange(field, value) != value) saveProfile(notify);
    }

    void setFloatValue(double& field, double value, double lowest, double highest);
    void setIntValue(qint64& field, qint64 value, qint64 highest);
    // Returns before the record is written, so a caller cannot tell from it whether the write
    // succeeded.
    void saveProfile(Notify notify = Notify::yes);

    int novelContentRefresh_ = 0;
};

}  // namespace qoru
