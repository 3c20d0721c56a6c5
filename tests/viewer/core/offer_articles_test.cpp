// The offer articles of a fan view on the sample catalogue: the fan-article choice,
// articles added by number and custom articles, the note, and the announcements.

#include "viewer/core/offer_articles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/globals.h"
#include "base/messages.h"
#include "engine/accessories.h"
#include "engine/variants.h"
#include "project/model/project.h"
#include "tests/support/fan_view_fixture.h"
#include "viewer/core/fan_view.h"

namespace zephra::test {
namespace {

// Records the offer announcements.
class OfferPart : public IFanViewPart {
 public:
  // Only the kind of change is kept, in order of arrival, so a test can compare the whole
  // sequence.
  void OfferChanged(TFanViewer&, TOfferChange what) override { Changes.push_back(what); }
  std::vector<TOfferChange> Changes;
};

class OfferArticlesTest : public ::testing::Test {
 protected:
  // The part is attached before the load, so the exact sequences expected in the tests also
  // require that loading announces no offer change.
  OfferArticlesTest() {
    viewer.AddPart(part);
    Globals().Messages = &messages;
    viewer.Load(views.Request("WAX 250-4E"));
  }
  // The global pointer refers to a member of this fixture and must be cleared before that member
  // is destroyed.
  ~OfferArticlesTest() override { Globals().Messages = nullptr; }

  // Needs a selected variant, which loading the sample fan provides; do not call it after
  // SelectRow(-1), when SelVar() is null.
  TVariante& Variant() { return *viewer.SelVar(); }
  TAccessorieList& Accessories() { return Variant().Accessories(); }
  TOfferArticles& Offer() { return viewer.Offer(); }
  // An article of the variant's own accessories, taken out of the list: its number is
  // one the catalogue knows and the variant no longer holds.
  std::string TakeOutCatalogueArticle() {
    EXPECT_GT(Accessories().Count(), 0);
    TAccessorie* first = Accessories().GetItem(0);
    // Copied before the deletion, because the article must not be read through the pointer
    // afterwards.
    const std::string artNo = first->ArtNo;
    Accessories().DeleteItem(first);
    return artNo;
  }

  // Members are destroyed in reverse order, so the viewer goes first, while the attached part and
  // the sample views still exist. Keep it declared after them.
  SampleViewsFixture views;
  RecordedMessages messages;
  OfferPart part;
  TFanViewer viewer;
};

TEST_F(OfferArticlesTest, FanArticleIsTheLastOneOrderedAndFollowsTheVariant) {
  ASSERT_NE(viewer.SelVar(), nullptr);
  TAccessorieList& fans = Variant().Fans();
  // Clears the catalogue's own quantities so that only the articles added below can be chosen;
  // selecting the same row again renews the choice.
  for (const auto& article : fans) article->Anzahl = 0;
  viewer.SelectRow(viewer.SelectedRow());
  EXPECT_EQ(Offer().SelFanArticle(), nullptr);

  TAccessorie& a = fans.AddItem();
  a.ArtNo = "FA-1";
  a.Anzahl = 2;
  TAccessorie& b = fans.AddItem();
  b.ArtNo = "FA-2";
  b.Anzahl = 1;
  // The quantities are now 2, 1 and an unset one, so the choice is b: the last with a quantity,
  // not the largest. Comparing with &b later also relies on this further AddItem leaving earlier
  // articles at their addresses.
  TAccessorie& c = fans.AddItem();
  c.ArtNo = "FA-3";  // not ordered
  viewer.SelectRow(viewer.SelectedRow());
  EXPECT_EQ(Offer().SelFanArticle(), &b);
  EXPECT_TRUE(part.Changes.empty());  // a selection is told through VariantSelected

  viewer.SelectRow(-1);
  EXPECT_EQ(Offer().SelFanArticle(), nullptr);
}

TEST_F(OfferArticlesTest, SettingTheFanArticleAnnouncesOnlyAChange) {
  TAccessorie& a = Variant().Fans().AddItem();
  Offer().SetSelFanArticle(&a);
  // Repeating the same article is silent, so three calls give two announcements: one for setting
  // a, one for going back to null.
  Offer().SetSelFanArticle(&a);
  Offer().SetSelFanArticle(nullptr);
  EXPECT_EQ(part.Changes,
            (std::vector<TOfferChange>{TOfferChange::ocFanArticle, TOfferChange::ocFanArticle}));
}

TEST_F(OfferArticlesTest, CatalogueArticleByNumberBecomesASpecialAccessory) {
  const std::string artNo = TakeOutCatalogueArticle();
  // Counted after the removal, so it is also the index at which the appended article is found.
  const int count = Accessories().Count();
  TProjectItem position;
  viewer.SetMyPI(&position);

  ASSERT_TRUE(Offer().AddAccessoryByArtNo(artNo, 3, false));
  ASSERT_EQ(Accessories().Count(), count + 1);
  const TAccessorie& added = *Accessories().GetItem(count);
  EXPECT_EQ(added.ArtNo, artNo);
  EXPECT_EQ(added.Anzahl, 3);
  EXPECT_EQ(added.ArtType, atSAcc);
  EXPECT_FALSE(added.AccIncluded);
  EXPECT_EQ(part.Changes, std::vector<TOfferChange>{TOfferChange::ocAccessories});
  EXPECT_TRUE(position.FDirty);
  // The position is a local that dies before the fixture's viewer, so it is detached first.
  viewer.SetMyPI(nullptr);

  // Unknown and empty numbers fail even with overwriting allowed, and do so silently: no message,
  // no new article, no announcement.
  EXPECT_FALSE(Offer().AddAccessoryByArtNo("NO-SUCH-ARTICLE", 1, true));
  EXPECT_FALSE(Offer().AddAccessoryByArtNo("", 1, true));
  EXPECT_EQ(Accessories().Count(), count + 1);
  EXPECT_TRUE(messages.Entries().empty());
  EXPECT_EQ(part.Changes.size(), 1u);
}

// A number the list holds: overwritten, or the message and nothing changed; the same
// rule for catalogue and custom articles.
TEST_F(OfferArticlesTest, NumberAlreadyListedOverwritesOrTellsTheUser) {
  const std::string artNo = TakeOutCatalogueArticle();
  ASSERT_TRUE(Offer().AddAccessoryByArtNo(artNo, 1, false));
  const int count = Accessories().Count();
  // The reference is kept through all the calls below, which shows that overwriting changes the
  // listed article in place.
  TAccessorie& listed = *Accessories().FindByArtNo(artNo);

  EXPECT_FALSE(Offer().AddAccessoryByArtNo(artNo, 5, false));
  TAccessorie custom;
  custom.ArtNo = artNo;
  custom.Anzahl = 7;
  EXPECT_FALSE(Offer().AddCustomAccessory(custom, false));
  // Still 1, neither 5 nor 7: both refusals left the article alone, and each produced one message.
  EXPECT_EQ(listed.Anzahl, 1);
  ASSERT_EQ(messages.Entries().size(), 2u);
  EXPECT_EQ(messages.Entries()[0].Text, "Artikelnummer schon in Stückliste vorhanden");

  EXPECT_TRUE(Offer().AddAccessoryByArtNo(artNo, 5, true));
  EXPECT_EQ(listed.Anzahl, 5);
  EXPECT_TRUE(Offer().AddCustomAccessory(custom, true));
  EXPECT_EQ(listed.Anzahl, 7);
  EXPECT_EQ(Accessories().Count(), count);
  // One announcement for the first add and one for each of the two overwrites; the refusals add
  // none.
  EXPECT_EQ(part.Changes.size(), 3u);
}

TEST_F(OfferArticlesTest, CustomArticleIsACopy) {
  const int count = Accessories().Count();
  TAccessorie custom;
  custom.ArtNo = "MY-1";
  custom.ArtType = atCAcc;
  custom.Bezeichnung = "Frame";
  custom.Anzahl = 2;
  custom.Price = 12.5;
  ASSERT_TRUE(Offer().AddCustomAccessory(custom, false));
  // Changing the source after the add must not reach the list, where the quantity stays 2.
  custom.Anzahl = 9;
  ASSERT_EQ(Accessories().Count(), count + 1);
  const TAccessorie& added = *Accessories().GetItem(count);
  EXPECT_NE(&added, &custom);
  EXPECT_EQ(added.Bezeichnung, "Frame");
  EXPECT_EQ(added.Anzahl, 2);
  EXPECT_EQ(added.ArtType, atCAcc);
  // The copy belongs to the list that received it, although the source was never in one.
  EXPECT_EQ(added.Parent, &Accessories());
}

TEST(OfferArticlesWithoutVariant, AddNothing) {
  SampleViewsFixture views;
  TFanViewer viewer;
  TAccessorie custom;
  custom.ArtNo = "MY-1";
  // Overwriting is allowed in both calls, so a number already listed cannot be the reason for the
  // refusal.
  EXPECT_FALSE(viewer.Offer().AddCustomAccessory(custom, true));
  EXPECT_FALSE(viewer.Offer().AddAccessoryByArtNo("MY-1", 1, true));
  EXPECT_EQ(viewer.Offer().SelFanArticle(), nullptr);
}

TEST_F(OfferArticlesTest, NoteMarksThePositionAndRefusesEnterFromFifteenLines) {
  TProjectItem position;
  viewer.SetMyPI(&position);
  Offer().SetNote("first\nsecond");
  EXPECT_EQ(Offer().Note(), "first\nsecond");
  EXPECT_TRUE(position.FDirty);
  // Setting the same text again is not a change, so only one ocNote is recorded.
  Offer().SetNote("first\nsecond");
  EXPECT_EQ(part.Changes, std::vector<TOfferChange>{TOfferChange::ocNote});
  viewer.SetMyPI(nullptr);

  std::string lines;
  // Fourteen line breaks: with "last" appended the text has 15 lines and Enter is refused, while
  // without it the final break does not count as opening a fifteenth.
  for (int i = 0; i < 14; ++i) lines += "line\n";
  Offer().SetNote(lines + "last");  // 15 lines
  EXPECT_FALSE(Offer().NoteTakesEnter());
  Offer().SetNote(lines);  // 14 lines
  EXPECT_TRUE(Offer().NoteTakesEnter());
}

}  // namespace
}  // namespace zephra::test
