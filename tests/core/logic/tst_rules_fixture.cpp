// The rules on hand-built boards that the six pieces of the game can never reach.
#include "support/GameFixture.h"

#include "logic/Puzzle.h"

#include <QTest>

#include <memory>
#include <vector>

using namespace testing;
using seam::UString;

namespace {

class FakePicture final : public seam::PictureControl {
public:
    FakePicture(UString tag, UString name) : m_tag(std::move(tag)), m_name(std::move(name)) {}
    float Left() const override { return m_left; }
    void setLeft(float twips) override { m_left = twips; }
    std::int16_t BorderStyle() const override { return m_border; }
    void setBorderStyle(std::int16_t style) override { m_border = style; }
    const UString& Tag() const override { return m_tag; }
    const UString& ToolTipText() const override { return m_name; }

private:
    float m_left = 120;
    std::int16_t m_border = 0;
    UString m_tag;
    UString m_name;
};

class FakeText final : public seam::TextBox {
public:
    const UString& Text() const override { return m_text; }
    void setText(const UString& text) override { m_text = text; }
    void AppendText(const UString& tail) override { m_text += tail; }
    std::int32_t SelStart() const override { return m_selStart; }
    void setSelStart(std::int32_t position) override { m_selStart = position; }

private:
    UString m_text;
    std::int32_t m_selStart = -1;
};

// A board of any pieces: "h" and "m" stand for the Cyrillic kind tags, anything else is literal.
struct Board {
    explicit Board(std::vector<UString> tags)
    {
        for (std::size_t i = 0; i < tags.size(); ++i) {
            const UString tag = tags[i] == u"h" ? u"Ч" : tags[i] == u"m" ? u"М" : tags[i];
            UString name = u"P";
            name += seam::DecimalText(std::int16_t(i));
            pieces.push_back(std::make_unique<FakePicture>(tag, name));
        }
        std::vector<seam::PictureControl*> elements;
        for (auto& p : pieces)
            elements.push_back(p.get());
        array = std::make_unique<seam::ControlArray>(elements);
        puzzle = std::make_unique<logic::Puzzle>(*array, boat, log);
        puzzle->Form_Load();
    }
    std::vector<std::unique_ptr<FakePicture>> pieces;
    FakePicture boat{u"", u"boat"};
    FakeText log;
    std::unique_ptr<seam::ControlArray> array;
    std::unique_ptr<logic::Puzzle> puzzle;
};

} // namespace

class RulesFixtureTest : public QObject {
    Q_OBJECT

private slots:
    void bothChecksFailingShowOnlyTheFirst()
    {
        // Two humans and three monsters on each bank: whoever of one human goes, both banks fail.
        Board board({u"h", u"h", u"m", u"m", u"m", u"h", u"h", u"m", u"m", u"m"});
        for (int i = 5; i < 10; ++i)
            board.pieces[std::size_t(i)]->setLeft(3000);
        MsgBoxRecorder recorder;
        board.puzzle->Label1_Click(0);
        board.puzzle->lblLodka_Click();
        QCOMPARE(recorder.boxes.size(), std::size_t(1));
        QCOMPARE(Q(recorder.boxes[0].prompt), Q(LeavingPrompt));
        QCOMPARE(board.pieces[0]->BorderStyle(), std::int16_t(0));
        QVERIFY(board.log.Text().empty());
    }

    void aLatinMCountsAsNeitherKind()
    {
        // With the Latin letter the "monsters" are nobody, and a lone human may leave them.
        Board board({u"h", u"h", u"M", u"M", u"M"});
        MsgBoxRecorder recorder;
        board.puzzle->Label1_Click(0);
        board.puzzle->lblLodka_Click();
        QVERIFY(recorder.boxes.empty());
        QCOMPARE(Q(board.log.Text()), Q(LogText({CrossingLine({u"P0"}, Toward::Right)})));
    }

    void theBoatsBankIsTheMemberNotTheControl()
    {
        Board board({u"h", u"m"});
        board.boat.setLeft(3000);
        board.puzzle->Label1_Click(1);
        QCOMPARE(board.pieces[1]->BorderStyle(), std::int16_t(1));
        board.puzzle->lblLodka_Click();
        QCOMPARE(Q(board.log.Text()), Q(LogText({CrossingLine({u"P1"}, Toward::Right)})));
        QCOMPARE(board.boat.Left(), 3000.0f);
        QCOMPARE(board.log.SelStart(), std::int32_t(7));
    }
};

QTEST_MAIN(RulesFixtureTest)
#include "tst_rules_fixture.moc"
